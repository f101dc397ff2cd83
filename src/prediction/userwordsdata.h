#pragma once

#include "prediction/userwords.h"

#include <QString>

#include <map>
#include <utility>

// The learned words, ordered by their folded forms so that the words beginning with some
// letters are one run, and the pairs ordered by the folded forms of their first and second
// word, so that the pairs after a word are one run too.
struct UserWords::Data {
    struct Word {
        QString written; // as last written
        quint32 count = 0;
        quint64 lastUse = 0;
    };
    struct Pair {
        QString first; // both as last written
        QString second;
        quint32 count = 0;
        quint64 lastUse = 0;
    };
    std::map<QString, Word> words;
    std::map<std::pair<QString, QString>, Pair> pairs;
    quint64 totalCount = 0; // of all words
    quint64 step = 0;       // the last learning step

    [[nodiscard]] const Word* FindWord(const QString& folded) const {
        const auto found = words.find(folded);
        return found == words.end() ? nullptr : &found->second;
    }
};
