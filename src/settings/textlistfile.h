#pragma once

#include <QString>
#include <QStringList>

// Files of texts beside the settings file, one text a line in UTF-8: the saved sentences, which
// carers may edit with any text editor, and the history. Both are replaced whole, as the
// settings file is, so that a crash at any moment leaves the old or the new file.
namespace TextListFile {

struct ReadResult {
    enum class Status {
        Missing,    // no file: an empty list
        Read,       // texts holds the file's lines
        SetAside,   // the file was corrupt and now lies at setAsideAs; an empty list
        Unreadable, // the file is there but cannot be read (nor set aside): it must not be
                    // replaced, as nobody knows what it holds
    };
    Status status = Status::Missing;
    QStringList texts;  // in the file's order, without empty lines
    QString setAsideAs; // where a corrupt file now lies (SetAside)
};

// The saved sentences. Lenient, because people write this file: one byte order mark is skipped,
// CR LF ends a line as LF does, blanks at the ends of a line are dropped, and a file that is
// not UTF-8 is read as Windows-1252 (as an editor on Windows may have saved it). Never set
// aside.
[[nodiscard]] ReadResult ReadSentences(const QString& path);

// The history, which only the program writes: a file that is not valid UTF-8 or holds a
// control character is corrupt and is renamed to path + ".defekt" (then ".defekt-2", ...),
// never deleted.
[[nodiscard]] ReadResult ReadHistory(const QString& path);

// Writes the texts one a line, each ended by LF, as UTF-8 without a byte order mark (but for a
// first text that begins with U+FEFF, which one keeps from being read as a mark); false when the
// file cannot be replaced (the old one is then untouched).
[[nodiscard]] bool Write(const QString& path, const QStringList& texts);

} // namespace TextListFile
