#pragma once

#include "prediction/basemodel.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The tables of the base data, compact because they are large: every word has an id, its
// position in the order of the folded forms, so that the words beginning with some letters
// are one run of ids. The folded and the usual forms lie in one buffer each.
struct BaseModel::Data {
    QString description;

    QString folded;                   // the folded forms, one after the other
    std::vector<quint32> foldedStart; // word id -> where its folded form begins; one more entry
    QString display;                  // the forms as usually written, likewise
    std::vector<quint32> displayStart;
    std::vector<quint32> count;
    std::vector<quint8> offensive; // 1 for a word offered only once the user has written it
    quint64 totalCount = 0;

    // The pairs, grouped by their first word and, within a group, most frequent first.
    std::vector<quint32> pairStart; // first word id -> its first pair; one more entry
    std::vector<quint32> pairSecond;
    std::vector<quint32> pairCount;
    // What the counts of a first word's pairs are divided by: its own count, or the sum of its
    // pairs' counts where data of mixed origin makes that larger.
    std::vector<quint32> pairTotal;

    // The most frequent words that are not offensive, most frequent first: the best guesses
    // when nothing of a word is written.
    std::vector<quint32> mostFrequent;

    // For the shortest prefixes, whose words are too many to go through at each change of the
    // text: the letters that follow such a prefix, each with the summed count of the words
    // that go on with it, offensive words left out. By folded prefix, of length 0 and 1.
    QHash<QString, std::vector<std::pair<char16_t, quint64>>> nextLetterCounts;

    [[nodiscard]] int Size() const { return int(count.size()); }
    [[nodiscard]] QStringView Folded(int id) const {
        return QStringView(folded).sliced(foldedStart[id], foldedStart[id + 1] - foldedStart[id]);
    }
    [[nodiscard]] QStringView Display(int id) const {
        return QStringView(display).sliced(displayStart[id],
                                           displayStart[id + 1] - displayStart[id]);
    }
    // The id of a word by its folded form; -1 when it is not there.
    [[nodiscard]] int Find(QStringView foldedWord) const;
    // The ids of the words whose folded form begins with `foldedPrefix`, as [begin, end).
    [[nodiscard]] std::pair<int, int> PrefixRange(QStringView foldedPrefix) const;
};
