#include "features/sentences.h"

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

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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

struct Sentences::State {
    QString sentencesPath;
    QString historyPath;

    QStringList sentences;
    bool sentencesRead = false;
    // The file could not be read: nothing is written over it in this run.
    bool sentencesLocked = false;
    // The file as it was last read or written, to see whether an editor changed it since.
    std::optional<FileStamp> sentencesStamp;
    DeferredSave* sentencesSave = nullptr;
    // Since the last read or write: the carer's whole list replaced the file's...
    bool sentencesReplaced = false;
    // ... or these sentences were remembered, oldest first; they go on top of an edited file.
    QStringList remembered;

    bool historyRead = false;
    bool historyLocked = false;
    // Unsaved are the texts said since the history was last written, also while it is not kept.
    DeferredSave* historySave = nullptr;
};

Sentences::Sentences(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {
    // Children, so that they stop with this object and can be looked at.
    m_state->sentencesSave = new DeferredSave(
        DefaultSaveDelay, [this] { return SaveSentences(); }, this);
    m_state->sentencesSave->SetAllowed(
        [this] { return !m_state->sentencesPath.isEmpty() && !m_state->sentencesLocked; });
    m_state->historySave = new DeferredSave(
        DefaultSaveDelay, [this] { return SaveHistory(); }, this);
    m_state->historySave->SetAllowed([this] {
        return m_settings.KeepHistory && !m_state->historyLocked && !m_state->historyPath.isEmpty();
    });
    for (DeferredSave* save : {m_state->sentencesSave, m_state->historySave})
        connect(save, &DeferredSave::Problem, this, &Sentences::Problem);
}

Sentences::~Sentences() = default;

void Sentences::SetPaths(const QString& sentencesPath, const QString& historyPath) {
    m_state->sentencesPath = sentencesPath;
    m_state->historyPath = historyPath;
}

QString Sentences::SentencesPath() const {
    return m_state->sentencesPath;
}

QString Sentences::HistoryPath() const {
    return m_state->historyPath;
}

void Sentences::SetSaveDelay(std::chrono::milliseconds delay) {
    m_state->sentencesSave->SetDelay(delay);
    m_state->historySave->SetDelay(delay);
}

void Sentences::SetSettings(const SentenceSettings& settings) {
    const bool keptHistory = m_settings.KeepHistory;
    if (keptHistory && !settings.KeepHistory)
        SaveNow(); // what was said while it was kept is not lost
    m_settings = settings;
    if (m_settings.Enabled || m_settings.RememberItem)
        EnsureSentencesRead();
    if (m_settings.KeepHistory && !keptHistory) {
        ReadHistory();
        m_state->historySave->Resume();
    }
}

// Once a run; a file that changes later is read again by RefreshSentences.
void Sentences::EnsureSentencesRead() {
    if (m_state->sentencesRead)
        return;
    m_state->sentencesRead = true;
    if (m_state->sentencesPath.isEmpty())
        return;
    const QStringList before = m_state->sentences;
    if (ReadSentencesFile() && m_state->sentences != before)
        emit SentencesChanged();
}

// The file's sentences, with what was remembered since on top (the carer's list, when one was
// set, replaces them instead). False when the file could not be read.
bool Sentences::ReadSentencesFile() {
    const QString& path = m_state->sentencesPath;
    // Taken before reading: a change while reading shows at the next look.
    const std::optional<FileStamp> stamp = FileStore::Stamp(path);
    const TextListFile::ReadResult file = TextListFile::ReadSentences(path);
    if (file.status == TextListFile::ReadResult::Status::Unreadable) {
        m_state->sentencesLocked = true;
        m_state->sentencesSave->Drop();
        emit Problem(QStringLiteral("Die Datei der Sätze kann nicht gelesen werden:\n%1\n"
                                    "Änderungen an den Sätzen werden in diesem Lauf nicht "
                                    "gespeichert.")
                         .arg(Shown(path)));
        return false;
    }
    m_state->sentencesStamp = stamp;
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
bool Sentences::SentencesFileChanged() const {
    const std::optional<FileStamp> now = FileStore::Stamp(m_state->sentencesPath);
    const std::optional<FileStamp>& then = m_state->sentencesStamp;
    if (now && then)
        return *now != *then;
    if (!now && !then)
        return QFileInfo::exists(m_state->sentencesPath);
    return true;
}

// An editor's change to the file is taken in, unless the carer's list is about to replace it.
void Sentences::RefreshSentences() {
    EnsureSentencesRead();
    if (m_state->sentencesPath.isEmpty() || m_state->sentencesLocked ||
        m_state->sentencesReplaced || !SentencesFileChanged())
        return;
    const QStringList before = m_state->sentences;
    if (ReadSentencesFile() && m_state->sentences != before)
        emit SentencesChanged();
}

QStringList Sentences::SentenceList() const {
    // Reading changes no setting: the list is what the file holds.
    const_cast<Sentences*>(this)->RefreshSentences();
    return m_state->sentences;
}

void Sentences::SetSentenceList(const QStringList& sentences) {
    EnsureSentencesRead();
    QStringList cleaned;
    for (const QString& sentence : sentences)
        cleaned << OneLineText(sentence);
    cleaned = Distinct(cleaned);
    // An unchanged list writes nothing, which leaves an editor's change to the file in place.
    if (cleaned == m_state->sentences)
        return;
    m_state->sentences = cleaned;
    m_state->sentencesReplaced = true;
    m_state->remembered.clear();
    SentencesModified();
}

bool Sentences::Remember(const QString& outputText) {
    const QString sentence = TextToKeep(outputText);
    if (sentence.isEmpty())
        return false;
    RefreshSentences();
    m_state->remembered.removeAll(sentence);
    m_state->remembered << sentence;
    QStringList sentences = m_state->sentences;
    sentences.removeAll(sentence);
    sentences.prepend(sentence);
    m_state->sentences = Distinct(sentences);
    SentencesModified();
    return true;
}

void Sentences::SentencesModified() {
    emit SentencesChanged();
    m_state->sentencesSave->Changed();
}

QStringList Sentences::RowTexts() const {
    QStringList texts;
    for (int box = 0; box < m_settings.Count; ++box)
        texts << (box < m_state->sentences.size()
                      ? ShortenedText(m_state->sentences[box], BoxCharacters)
                      : QString());
    return texts;
}

QString Sentences::SentenceAt(int box) const {
    if (box < 0 || box >= m_settings.Count || box >= m_state->sentences.size())
        return {};
    return m_state->sentences[box];
}

void Sentences::Said(const QString& outputText) {
    const QString text = TextToKeep(outputText);
    if (!text.isEmpty())
        m_lastSaid = text;
    Cleared(outputText);
}

void Sentences::Cleared(const QString& outputText) {
    if (!m_history.Add(TextToKeep(outputText)))
        return;
    emit HistoryChanged();
    HistoryModified();
}

QStringList Sentences::History() const {
    return m_history.Texts();
}

// Cleared while it is kept, the file is emptied at once: nobody should find it there later.
void Sentences::ClearHistory() {
    m_lastSaid.clear();
    if (m_history.IsEmpty())
        return;
    m_history.Clear();
    emit HistoryChanged();
    m_state->historySave->SetUnsaved(true);
    if (m_settings.KeepHistory)
        SaveNow();
}

void Sentences::HistoryModified() {
    m_state->historySave->Changed();
}

// Once a run: the texts said in this run stay first, the file's follow.
void Sentences::ReadHistory() {
    if (m_state->historyRead || m_state->historyPath.isEmpty())
        return;
    m_state->historyRead = true;
    const QString& path = m_state->historyPath;
    const TextListFile::ReadResult file = TextListFile::ReadHistory(path);
    switch (file.status) {
    case TextListFile::ReadResult::Status::Missing:
        break;
    case TextListFile::ReadResult::Status::Read: {
        const QStringList before = m_history.Texts();
        m_history.Assign(before + file.texts);
        if (m_history.Texts() != before)
            emit HistoryChanged();
        // Written back only when this run added to what the file holds.
        m_state->historySave->SetUnsaved(!before.isEmpty() && m_history.Texts() != file.texts);
        return;
    }
    case TextListFile::ReadResult::Status::SetAside:
        emit Problem(QStringLiteral("Die Datei des Verlaufs war beschädigt und wurde "
                                    "beiseitegelegt:\n%1")
                         .arg(Shown(file.setAsideAs)));
        break;
    case TextListFile::ReadResult::Status::Unreadable:
        m_state->historyLocked = true;
        emit Problem(QStringLiteral("Die Datei des Verlaufs kann nicht gelesen werden:\n%1\n"
                                    "Der Verlauf wird in diesem Lauf nicht gespeichert.")
                         .arg(Shown(path)));
        return;
    }
    m_state->historySave->SetUnsaved(!m_history.IsEmpty());
}

void Sentences::SaveNow() {
    m_state->sentencesSave->SaveNow();
    m_state->historySave->SaveNow();
}

QString Sentences::SaveSentences() {
    // A line an editor added since the last look is kept.
    RefreshSentences();
    if (m_state->sentencesLocked)
        return {};
    const QString& path = m_state->sentencesPath;
    if (!TextListFile::Write(path, m_state->sentences))
        return QStringLiteral("Die Datei der Sätze kann nicht geschrieben werden:\n%1\n"
                              "Neue Sätze bleiben nur erhalten, solange das Programm läuft.")
            .arg(Shown(path));
    m_state->sentencesReplaced = false;
    m_state->remembered.clear();
    m_state->sentencesStamp = FileStore::Stamp(path);
    return {};
}

QString Sentences::SaveHistory() {
    // The file's texts are taken in before it is first written (read already when the paths
    // were set before the settings, as they should be).
    ReadHistory();
    if (m_state->historyLocked)
        return {};
    const QString& path = m_state->historyPath;
    if (!TextListFile::Write(path, m_history.Texts()))
        return QStringLiteral("Die Datei des Verlaufs kann nicht geschrieben werden:\n%1\n"
                              "Der Verlauf bleibt nur erhalten, solange das Programm läuft.")
            .arg(Shown(path));
    return {};
}
