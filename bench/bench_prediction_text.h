#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text the prediction benchmark writes: sentences from fortune files (entries between lines
// holding only "%"), each a list of lower-case words made only of what the letter board can
// write. The board has no punctuation, so every sentence is written as a text of its own.
class HeldOutText {
public:
    // Reads the files in order; a file that cannot be read is named in `error`.
    [[nodiscard]] static HeldOutText Read(const QStringList& paths, QString* error);
    // The sentences of one text.
    [[nodiscard]] static HeldOutText Parse(const QString& text);
    // The words of one sentence as the board writes them: letters other than a–z, ä, ö, ü
    // and ß lose their accents or go, apostrophes go, other characters part words, and a
    // word with a digit in it goes whole.
    [[nodiscard]] static QStringList Words(const QString& sentence);

    // Keeps the first sentences up to `words` words.
    void Truncate(qint64 words);

    [[nodiscard]] const QList<QStringList>& Sentences() const { return m_sentences; }
    [[nodiscard]] qint64 WordCount() const;
    [[nodiscard]] qint64 LetterCount() const;

private:
    QList<QStringList> m_sentences;
};
