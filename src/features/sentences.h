#pragma once

#include "features/history.h"
#include "features/savedsentences.h"
#include "settings/sentencesettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// Saved sentences and the history as the board uses them, with the settings in force: the
// sentences in their file beside the settings file (SavedSentences), the last texts said or
// cleared, kept in their own file when chosen (History).
//
// Nothing is read or written while the settings leave it off: the sentence file is read once
// the row or "Merken" is turned on, the history file once keeping the history is. Changes are
// written a little later (DefaultSaveDelay) and at the end (SaveNow).
class Sentences : public QObject {
    Q_OBJECT
public:
    static constexpr int HistoryLimit = ::History::Limit;
    static constexpr int BoxCharacters = SavedSentences::BoxCharacters;
    static constexpr std::chrono::milliseconds DefaultSaveDelay = SavedSentences::DefaultSaveDelay;

    explicit Sentences(QObject* parent = nullptr);
    ~Sentences() override;

    // The files, set before the settings turn anything on.
    void SetPaths(const QString& sentencesPath, const QString& historyPath);
    [[nodiscard]] QString SentencesPath() const { return m_saved->Path(); }
    [[nodiscard]] QString HistoryPath() const { return m_history->Path(); }

    [[nodiscard]] const SentenceSettings& Settings() const { return m_settings; }
    // Puts settings into force; reads a file the first time it is needed.
    void SetSettings(const SentenceSettings& settings);

    // The saved sentences in their order (SavedSentences::SentenceList).
    [[nodiscard]] QStringList SentenceList() const { return m_saved->SentenceList(); }
    // The list for the carer to edit (the setup window). While neither the row nor "Merken" is
    // on, the file is read for this alone, nothing put into force; no list when it cannot be
    // read, so that nothing shown is saved over it.
    [[nodiscard]] std::optional<QStringList> ListToEdit() const;
    // The carer's edited list (from the setup window), saved.
    void SetSentenceList(const QStringList& sentences) { m_saved->SetSentenceList(sentences); }
    // "Merken"; false when there was nothing to keep.
    bool Remember(const QString& outputText) { return m_saved->Remember(outputText); }
    // Exactly Settings().Count box texts for the row.
    [[nodiscard]] QStringList RowTexts() const { return m_saved->RowTexts(); }
    [[nodiscard]] QString SentenceAt(int box) const { return m_saved->SentenceAt(box); }

    void Said(const QString& outputText) { m_history->Said(outputText); }
    void Cleared(const QString& outputText) { m_history->Cleared(outputText); }
    // The history, most recent first.
    [[nodiscard]] QStringList History() const { return m_history->Texts(); }
    [[nodiscard]] QString LastSaid() const { return m_history->LastSaid(); }
    void ClearHistory() { m_history->Clear(); }

    // Writes what is not yet saved (at the end of the program).
    void SaveNow();
    // Another delay for the save after a change (tests wait less).
    void SetSaveDelay(std::chrono::milliseconds delay);

signals:
    // The sentence list changed (the row shows new texts).
    void SentencesChanged();
    void HistoryChanged();
    // A message for the user in German: a corrupt history file set aside, a file that cannot
    // be read or written.
    void Problem(const QString& message);

private:
    SentenceSettings m_settings;
    SavedSentences* m_saved;
    ::History* m_history;
};
