/*
 * Loads and stores the learned words, turning the outcome of the file access and of the parsing
 * into one status. Only bytes that were read but do not parse lead to the file being set aside.
 */
#include "prediction/userwords.h"

#include "settings/filestore.h"

UserWordsFile UserWordsFile::Read(const QString& path) {
    UserWordsFile result;
    const FileContent content = FileStore::Read(path);
    switch (content.status) {
    case FileContent::Status::Missing:
        result.status = Status::Missing;
        return result;
    case FileContent::Status::Unreadable:
        result.status = Status::Unreadable;
        return result;
    case FileContent::Status::Read:
        break;
    }
    if (auto words = UserWords::Parse(content.bytes)) {
        result.status = Status::Read;
        result.words = std::move(*words);
        return result;
    }
    // Kept for whoever wants to look at it; the words start afresh.
    result.setAsideAs = FileStore::SetAside(path);
    // An empty new name is taken to mean that the file could not be moved.
    result.status = result.setAsideAs.isEmpty() ? Status::Unreadable : Status::SetAside;
    return result;
}

bool UserWordsFile::Write(const QString& path, const UserWords& words) {
    return FileStore::Replace(path, words.Serialize());
}
