#include "features/savedsentences.h"

#include "features/deferredsave.h"
#include "settings/filestore.h"
#include "settings/textlistfile.h"
#include "text/shortenedtext.h"
#include "text/takentext.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

// In their order, without empty texts and later duplicates. Never cut at a length: the carer's
// list is theirs, however long it grows; only the row shows a few of them.
QStringList Distinct(const QStringList& texts) {
    QStringList result;
    QSet<QString> seen;
    for (const QString& text : texts) {
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        result << text;
    }
    return result;
}

} // namespace

struct SavedSentences::State {
    QString path;
    int boxes = 0;
    QStringList sentences;
    bool read = false;
    // The file could not be read: nothing is written over it in this run.
    bool locked = false;
    // The file as it was last read or written, to see whether an editor changed it since.
    std::optional<FileStamp> stamp;
    DeferredSave* save = nullptr;
    // Since the last read or write: the carer's whole list replaced the file's...
    bool replaced = false;
    // ... or these sentences were remembered, oldest first; they go on top of an edited file.
    QStringList remembered;
};

SavedSentences::SavedSentences(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {
    // A child, so that it stops with this object and can be looked at.
    m_state->save = new DeferredSave(
        DefaultSaveDelay, [this] { return Write(); }, this);
    m_state->save->SetAllowed([this] { return !m_state->path.isEmpty() && !m_state->locked; });
    connect(m_state->save, &DeferredSave::Problem, this, &SavedSentences::Problem);
}

SavedSentences::~SavedSentences() = default;

void SavedSentences::SetPath(const QString& path) {
    m_state->path = path;
}

QString SavedSentences::Path() const {
    return m_state->path;
}

void SavedSentences::SetSaveDelay(std::chrono::milliseconds delay) {
    m_state->save->SetDelay(delay);
}

void SavedSentences::SetBoxCount(int count) {
    m_state->boxes = count;
}

// Once a run; a file that changes later is read again by Refresh.
void SavedSentences::Use() {
    if (m_state->read)
        return;
    m_state->read = true;
    if (m_state->path.isEmpty())
        return;
    const QStringList before = m_state->sentences;
    if (ReadFile() && m_state->sentences != before)
        emit Changed();
}

// The file's sentences, with what was remembered since on top (the carer's list, when one was
// set, replaces them instead). False when the file could not be read.
bool SavedSentences::ReadFile() {
    const QString& path = m_state->path;
    // Taken before reading: a change while reading shows at the next look.
    const std::optional<FileStamp> stamp = FileStore::Stamp(path);
    const TextListFile::ReadResult file = TextListFile::ReadSentences(path);
    if (file.status == TextListFile::ReadResult::Status::Unreadable) {
        m_state->locked = true;
        m_state->save->Drop();
        emit Problem(QStringLiteral("Die Datei der Sätze kann nicht gelesen werden:\n%1\n"
                                    "Änderungen an den Sätzen werden in diesem Lauf nicht "
                                    "gespeichert.")
                         .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_state->stamp = stamp;
    QStringList sentences = file.texts;
    for (const QString& sentence : std::as_const(m_state->remembered)) {
        sentences.removeAll(sentence);
        sentences.prepend(sentence);
    }
    m_state->sentences = Distinct(sentences);
    return true;
}

// Whether the file is not as it was last read or written. Where the system tells no stamp,
// an existing file may have changed at any time.
bool SavedSentences::FileChanged() const {
    const std::optional<FileStamp> now = FileStore::Stamp(m_state->path);
    const std::optional<FileStamp>& then = m_state->stamp;
    if (now && then)
        return *now != *then;
    if (!now && !then)
        return QFileInfo::exists(m_state->path);
    return true;
}

// An editor's change to the file is taken in, unless the carer's list is about to replace it.
void SavedSentences::Refresh() {
    Use();
    if (m_state->path.isEmpty() || m_state->locked || m_state->replaced || !FileChanged())
        return;
    const QStringList before = m_state->sentences;
    if (ReadFile() && m_state->sentences != before)
        emit Changed();
}

QStringList SavedSentences::SentenceList() const {
    // Reading changes no setting: the list is what the file holds.
    const_cast<SavedSentences*>(this)->Refresh();
    return m_state->sentences;
}

void SavedSentences::SetSentenceList(const QStringList& sentences) {
    Use();
    QStringList cleaned;
    for (const QString& sentence : sentences)
        cleaned << OneLineText(sentence);
    cleaned = Distinct(cleaned);
    // An unchanged list writes nothing, which leaves an editor's change to the file in place.
    if (cleaned == m_state->sentences)
        return;
    m_state->sentences = cleaned;
    m_state->replaced = true;
    m_state->remembered.clear();
    Modified();
}

bool SavedSentences::Remember(const QString& outputText) {
    const QString sentence = TextToKeep(outputText);
    if (sentence.isEmpty())
        return false;
    Refresh();
    m_state->remembered.removeAll(sentence);
    m_state->remembered << sentence;
    QStringList sentences = m_state->sentences;
    sentences.removeAll(sentence);
    sentences.prepend(sentence);
    m_state->sentences = Distinct(sentences);
    Modified();
    return true;
}

void SavedSentences::Modified() {
    emit Changed();
    m_state->save->Changed();
}

QStringList SavedSentences::RowTexts() const {
    QStringList texts;
    for (int box = 0; box < m_state->boxes; ++box)
        texts << (box < m_state->sentences.size()
                      ? ShortenedText(m_state->sentences[box], BoxCharacters)
                      : QString());
    return texts;
}

QString SavedSentences::SentenceAt(int box) const {
    if (box < 0 || box >= m_state->boxes || box >= m_state->sentences.size())
        return {};
    return m_state->sentences[box];
}

void SavedSentences::SaveNow() {
    m_state->save->SaveNow();
}

QString SavedSentences::Write() {
    // A line an editor added since the last look is kept.
    Refresh();
    if (m_state->locked)
        return {};
    const QString& path = m_state->path;
    if (!TextListFile::Write(path, m_state->sentences))
        return QStringLiteral("Die Datei der Sätze kann nicht geschrieben werden:\n%1\n"
                              "Neue Sätze bleiben nur erhalten, solange das Programm läuft.")
            .arg(QDir::toNativeSeparators(path));
    m_state->replaced = false;
    m_state->remembered.clear();
    m_state->stamp = FileStore::Stamp(path);
    return {};
}
