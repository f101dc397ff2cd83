#pragma once

#include "text/recenttexts.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// The last texts said or cleared, for "Nochmal" and the menu "Verlauf", kept in their own file
// only while that is chosen. The file is read once keeping it is turned on; changes are written
// a little later (DefaultSaveDelay) and at the end (SaveNow).
class History : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 50;
    static constexpr std::chrono::milliseconds DefaultSaveDelay{1000};

    explicit History(QObject* parent = nullptr);
    ~History() override;

    // The file, set before keeping it is turned on.
    void SetPath(const QString& path);
    [[nodiscard]] QString Path() const;
    [[nodiscard]] bool Kept() const { return m_kept; }
    // Turned on, the file is read (once a run) and what was said meanwhile goes into it; turned
    // off, what was said while it was kept is written first.
    void SetKept(bool kept);

    // The output was said aloud ("Vorlesen", "Sprechen"): its text to keep goes first and is the
    // one "Nochmal" says.
    void Said(const QString& outputText);
    // The output was cleared ("Lösche Text"): its text to keep goes first, so that a text
    // cleared by mistake can be had back, but nobody heard it.
    void Cleared(const QString& outputText);
    // Most recent first.
    [[nodiscard]] QStringList Texts() const { return m_texts.Texts(); }
    // The text said aloud last in this run, empty when nothing was or the history was cleared
    // since ("Nochmal").
    [[nodiscard]] QString LastSaid() const { return m_lastSaid; }
    void Clear();

    // Writes what is not yet saved (at the end of the program).
    void SaveNow();
    // Another delay for the save after a change (tests wait less).
    void SetSaveDelay(std::chrono::milliseconds delay);

signals:
    void Changed();
    // A message for the user in German: a corrupt file set aside, a file that cannot be read or
    // written.
    void Problem(const QString& message);

private:
    void Read();
    // Empty when written, else the message for the user.
    [[nodiscard]] QString Write();

    RecentTexts m_texts{Limit};
    QString m_lastSaid;
    bool m_kept = false;
    struct State;
    std::unique_ptr<State> m_state;
};
