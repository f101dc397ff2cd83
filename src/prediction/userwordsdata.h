#pragma once

#include "prediction/userwords.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// The learned words in sorted arrays: the words by their folded forms, so that the words
// beginning with some letters are one run, and the pairs by the folded forms of their first
// and second word, so that the pairs after a word are one run too. Arrays rather than trees:
// predicting reads them far more often than learning changes them, and reads a run of them
// fastest; as the entries are moved as bytes, making room for a new one is quick too. A pair
// shares its strings with the words where it can.
struct UserWords::Data {
    struct Word {
        QString folded;
        QString written; // as last written
        quint32 count = 0;
        quint64 lastUse = 0;
    };
    struct Pair {
        QString firstFolded;
        QString secondFolded;
        QString first; // both as last written
        QString second;
        quint32 count = 0;
        quint64 lastUse = 0;
    };
    QList<Word> words;
    QList<Pair> pairs;
    quint64 totalCount = 0; // of all words
    quint64 step = 0;       // the last learning step

    [[nodiscard]] const Word* FindWord(QStringView folded) const;
    [[nodiscard]] const Pair* FindPair(QStringView firstFolded, QStringView secondFolded) const;
    // The words whose folded form begins with the prefix, as [begin, end).
    [[nodiscard]] std::pair<qsizetype, qsizetype> WordRange(QStringView foldedPrefix) const;
    // The pairs after a word whose second word begins with the prefix, as [begin, end).
    [[nodiscard]] std::pair<qsizetype, qsizetype> PairRange(QStringView firstFolded,
                                                            QStringView foldedPrefix) const;
};

Q_DECLARE_TYPEINFO(UserWords::Data::Word, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(UserWords::Data::Pair, Q_RELOCATABLE_TYPE);
