#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// The saved sentences in their file beside the settings file, which carers may edit with a text
// editor, also while the program runs. Nothing is read or written until the sentences are used
// (the row or "Merken" on) or asked for; changes are written a little later (DefaultSaveDelay)
// and at the end (SaveNow).
class SavedSentences : public QObject {
    Q_OBJECT
public:
    // A box of the row shows this many characters of a longer sentence, then "…".
    static constexpr int BoxCharacters = 24;
    static constexpr std::chrono::milliseconds DefaultSaveDelay{1000};

    explicit SavedSentences(QObject* parent = nullptr);
    ~SavedSentences() override;

    // The file, set before the sentences are used.
    void SetPath(const QString& path);
    [[nodiscard]] QString Path() const;
    // The row or "Merken" is on: the file is read the first time.
    void Use();
    // The boxes of the row.
    void SetBoxCount(int count);

    // The sentences in their order. Asked for (by the setup window, also while the row is off),
    // the file is read on first use and again when it changed since, so that a carer never sees,
    // and saves back, a list older than the file.
    [[nodiscard]] QStringList SentenceList() const;
    // The carer's edited list: replaces the list and is saved. Blanks at the ends of a sentence,
    // empty sentences and later duplicates are dropped.
    void SetSentenceList(const QStringList& sentences);
    // "Merken": the text to keep of the output becomes the first sentence (moved there when it
    // is saved already). A sentence added to the file by an editor meanwhile is kept: the file
    // is read again first when it changed since it was read. False when there was nothing to
    // keep.
    bool Remember(const QString& outputText);

    // Exactly one text per box of the row: the beginnings of the first sentences, empty strings
    // for the boxes without one.
    [[nodiscard]] QStringList RowTexts() const;
    // The whole sentence behind a box of the row; empty for a box without one.
    [[nodiscard]] QString SentenceAt(int box) const;

    // Writes what is not yet saved (at the end of the program).
    void SaveNow();
    // Another delay for the save after a change (tests wait less).
    void SetSaveDelay(std::chrono::milliseconds delay);

signals:
    // The list changed (the row shows new texts).
    void Changed();
    // A message for the user in German: the file cannot be read or written.
    void Problem(const QString& message);

private:
    bool ReadFile();
    [[nodiscard]] bool FileChanged() const;
    void Refresh();
    void Modified();
    // Empty when written, else the message for the user.
    [[nodiscard]] QString Write();

    struct State;
    std::unique_ptr<State> m_state;
};
