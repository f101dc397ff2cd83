#pragma once

#include "settings/sentencesettings.h"
#include "text/recenttexts.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// Saved sentences and the history as the board uses them: the sentences in their file beside
// the settings file (which carers may edit with a text editor, also while the program runs),
// the last texts said or cleared, kept in their own file when chosen, and the settings in force.
//
// Nothing is read or written while the settings leave it off: the sentence file is read once
// the row or "Merken" is turned on, the history file once keeping the history is. Changes are
// written a little later (DefaultSaveDelay) and at the end (SaveNow).
class Sentences : public QObject {
    Q_OBJECT
public:
    static constexpr int HistoryLimit = 50;
    // A box of the row shows this many characters of a longer sentence, then "…".
    static constexpr int BoxCharacters = 24;
    static constexpr std::chrono::milliseconds DefaultSaveDelay{1000};

    explicit Sentences(QObject* parent = nullptr);
    ~Sentences() override;

    // The files, set before the settings turn anything on.
    void SetPaths(const QString& sentencesPath, const QString& historyPath);
    [[nodiscard]] QString SentencesPath() const;
    [[nodiscard]] QString HistoryPath() const;

    [[nodiscard]] const SentenceSettings& Settings() const { return m_settings; }
    // Puts settings into force; reads a file the first time it is needed.
    void SetSettings(const SentenceSettings& settings);

    // The saved sentences in their order. Asked for (by the setup window, also while the row is
    // off), the file is read on first use and again when it changed since, so that a carer
    // never sees, and saves back, a list older than the file.
    [[nodiscard]] QStringList SentenceList() const;
    // The carer's edited list (from the setup window): replaces the list and is saved. Blanks
    // at the ends of a sentence, empty sentences and later duplicates are dropped.
    void SetSentenceList(const QStringList& sentences);
    // "Merken": the text to keep of the output becomes the first sentence (moved there when it
    // is saved already). A sentence added to the file by an editor meanwhile is kept: the file
    // is read again first when it changed since it was read. False when there was nothing to
    // keep.
    bool Remember(const QString& outputText);

    // Exactly Settings().Count box texts for the row: the beginnings of the first sentences,
    // empty strings for the boxes without one.
    [[nodiscard]] QStringList RowTexts() const;
    // The whole sentence behind a box of the row; empty for a box without one.
    [[nodiscard]] QString SentenceAt(int box) const;

    // The output was said aloud ("Vorlesen", "Sprechen"): its text to keep goes first in the
    // history and is the one "Nochmal" says.
    void Said(const QString& outputText);
    // The output was cleared ("Lösche Text"): its text to keep goes first in the history, so
    // that a text cleared by mistake can be had back, but nobody heard it.
    void Cleared(const QString& outputText);
    // The history, most recent first.
    [[nodiscard]] QStringList History() const;
    // The text said aloud last in this run, empty when nothing was or the history was cleared
    // since ("Nochmal").
    [[nodiscard]] QString LastSaid() const { return m_lastSaid; }
    void ClearHistory();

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
    void EnsureSentencesRead();
    bool ReadSentencesFile();
    [[nodiscard]] bool SentencesFileChanged() const;
    void RefreshSentences();
    void SentencesModified();
    void ReadHistory();
    void HistoryModified();
    // Write a file: empty when done, else the message for the user.
    [[nodiscard]] QString SaveSentences();
    [[nodiscard]] QString SaveHistory();

    SentenceSettings m_settings;
    RecentTexts m_history{HistoryLimit};
    QString m_lastSaid;
    struct State;
    std::unique_ptr<State> m_state;
};
