/*
 * Turns fortune files into sentences of lower-case words that a letter board can write. Read joins
 * the sentences of all files; Parse splits a file into entries and these into sentences, and Words
 * reduces each sentence to board letters. Sentences left without words are dropped, so the counts
 * and Truncate work on non-empty lists.
 */
#include "bench_prediction_text.h"

#include <QFile>
#include <QRegularExpression>

namespace {
bool BoardLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || c == u'ä' || c == u'ö' || c == u'ü' || c == u'ß';
}

bool Apostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019' || c == u'\u2018' || c == u'\u02bc' || c == u'`';
}

// "é" becomes "e"; a letter with no board letter under it gives nothing.
QChar BaseLetter(QChar c) {
    // "é" decomposes into "e" and a combining accent, so the first character is the plain letter.
    const QString decomposed = c.decomposition();
    if (!decomposed.isEmpty() && BoardLetter(decomposed.at(0)))
        return decomposed.at(0);
    return {};
}
} // namespace

QStringList HeldOutText::Words(const QString& sentence) {
    QStringList words;
    QString word;
    // Marks the whole word: a digit does not end it, so "3fach" is dropped instead of leaving
    // "fach".
    bool digit = false;
    const auto endWord = [&] {
        if (!word.isEmpty() && !digit)
            words << word;
        word.clear();
        digit = false;
    };
    for (const QChar raw : sentence) {
        const QChar c = raw.toLower();
        if (BoardLetter(c)) {
            word += c;
        } else if (c.isLetter()) {
            if (const QChar base = BaseLetter(c); !base.isNull())
                word += base;
        } else if (c.isDigit()) {
            digit = true;
        } else if (!Apostrophe(c)) {
            endWord();
        }
    }
    endWord();
    return words;
}

HeldOutText HeldOutText::Parse(const QString& text) {
    HeldOutText result;
    static const QRegularExpression entryEnd(QStringLiteral("^%\\s*$"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?;:]+"));
    for (const QString& entry : text.split(entryEnd)) {
        // Joins the lines of an entry, so a sentence may run across line breaks.
        const QString joined = entry.simplified();
        for (const QString& sentence : joined.split(sentenceEnd)) {
            QStringList words = Words(sentence);
            if (!words.isEmpty())
                result.m_sentences << words;
        }
    }
    return result;
}

HeldOutText HeldOutText::Read(const QStringList& paths, QString* error) {
    HeldOutText result;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = path;
            // Drops what earlier files gave, so a caller never gets part of the text.
            return {};
        }
        result.m_sentences << Parse(QString::fromUtf8(file.readAll())).m_sentences;
    }
    return result;
}

void HeldOutText::Truncate(qint64 words) {
    qint64 kept = 0;
    qsizetype sentences = 0;
    // Keeps whole sentences and stops at the first that does not fit: lengths 3, 4, 5 with a limit
    // of 8 keep 7 words.
    while (sentences < m_sentences.size() && kept + m_sentences[sentences].size() <= words)
        kept += m_sentences[sentences++].size();
    m_sentences.resize(sentences);
}

qint64 HeldOutText::WordCount() const {
    qint64 count = 0;
    for (const QStringList& sentence : m_sentences)
        count += sentence.size();
    return count;
}

qint64 HeldOutText::LetterCount() const {
    qint64 count = 0;
    for (const QStringList& sentence : m_sentences)
        for (const QString& word : sentence)
            count += word.size();
    return count;
}
