/*
 * Puts the sentence store and the history behind one object: settings, paths and save calls are
 * handed on to the two, and their signals come out as its own.
 */
#include "features/sentences.h"

#include "settings/textlistfile.h"

// Both are children of this object, so Qt deletes them with it. The type is written ::History
// because the member function History() hides the class name here.
Sentences::Sentences(QObject* parent)
    : QObject(parent)
    , m_saved(new SavedSentences(this))
    , m_history(new ::History(this)) {
    connect(m_saved, &SavedSentences::Changed, this, &Sentences::SentencesChanged);
    connect(m_history, &::History::Changed, this, &Sentences::HistoryChanged);
    connect(m_saved, &SavedSentences::Problem, this, &Sentences::Problem);
    connect(m_history, &::History::Problem, this, &Sentences::Problem);
}

Sentences::~Sentences() = default;

void Sentences::SetPaths(const QString& sentencesPath, const QString& historyPath) {
    m_saved->SetPath(sentencesPath);
    m_history->SetPath(historyPath);
}

void Sentences::SetSettings(const SentenceSettings& settings) {
    m_settings = settings;
    m_saved->SetBoxCount(m_settings.Count);
    if (m_settings.Enabled || m_settings.RememberItem)
        m_saved->Use();
    m_history->SetKept(m_settings.KeepHistory);
}

void Sentences::SaveNow() {
    m_saved->SaveNow();
    m_history->SaveNow();
}

void Sentences::SetSaveDelay(std::chrono::milliseconds delay) {
    m_saved->SetSaveDelay(delay);
    m_history->SetSaveDelay(delay);
}

std::optional<QStringList> Sentences::ListToEdit() const {
    // With either on, the list in use may hold changes the delayed save has not written yet, so it
    // is taken instead of the file.
    if (m_settings.Enabled || m_settings.RememberItem)
        return SentenceList();
    const TextListFile::ReadResult read = TextListFile::ReadSentences(m_saved->Path());
    // Only Unreadable gives no list; an empty list is still a list to edit.
    if (read.status == TextListFile::ReadResult::Status::Unreadable)
        return std::nullopt;
    return read.texts;
}
