/*
 * Counts words and word pairs in two lists sorted by folded form, so that lookups are binary
 * searches and entries sharing a prefix lie side by side. Learn() gives each use the next step
 * number, and that number decides what goes when a list outgrows its limit. Parse() rebuilds the
 * state from the text Serialize() writes by sorting, merging and trimming. Whatever changes the
 * lists must keep their order, on which the searches depend, and keep the total equal to the sum
 * of the word counts.
 */
#include "prediction/userwords.h"

#include "prediction/userwordsdata.h"
#include "prediction/wordtext.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr QStringView kHeader = u"# Zeigwort-Gelernt 1";

// Digits only: toULongLong() alone would also take a sign or blanks around the number. A number
// too large for 64 bits fails in the conversion and gives no value.
[[nodiscard]] std::optional<quint64> ParseNumber(QStringView field) {
    if (field.isEmpty() ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = field.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

[[nodiscard]] std::optional<quint32> ParseCount(QStringView field) {
    const auto value = ParseNumber(field);
    if (!value || *value == 0 || *value > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(*value);
}

// Added in 64 bits, where two 32-bit counts cannot overflow: 4294967295 and 1 stay at 4294967295
// instead of wrapping to 0.
[[nodiscard]] quint32 SaturatedSum(quint32 a, quint32 b) {
    return quint32(std::min<quint64>(quint64(a) + b, std::numeric_limits<quint32>::max()));
}

// Forgets the entries used least lately until at most `limit` are left; the others keep
// their order.
template <typename Entry> void Trim(QList<Entry>& entries, int limit) {
    const qsizetype excess = qsizetype(entries.size()) - limit;
    if (excess <= 0)
        return;
    if (excess == 1) { // the usual case, once the table is full: one entry more after a step
        const auto oldest =
            std::min_element(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        if (oldest != entries.begin()) {
            entries.erase(oldest);
            return;
        }
        // A list erased at its front keeps the room there; it is wanted at the end.
        std::move(oldest + 1, entries.end(), oldest);
        entries.removeLast();
        return;
    }
    std::vector<quint64> uses;
    uses.reserve(entries.size());
    for (const Entry& entry : entries)
        uses.push_back(entry.lastUse);
    // Only the step at the cut matters, so a full sort is spared: nothing larger than the
    // excess-th smallest step is left in front of it. For steps 3, 7, 3, 3, 9 and a limit of 3,
    // excess is 2, cut is 3 and atCut is 2: the first two entries of step 3 go, the third stays.
    std::nth_element(uses.begin(), uses.begin() + (excess - 1), uses.end());
    const quint64 cut = uses[size_t(excess - 1)]; // entries up to this step go...
    qsizetype atCut = std::count(uses.begin(), uses.begin() + excess, cut); // ...this many of it
    entries.removeIf([&](const Entry& entry) {
        // A file may repeat a step, so entries at the cut go in list order only until atCut is
        // used up; otherwise more than the excess would be lost.
        if (entry.lastUse > cut || (entry.lastUse == cut && atCut == 0))
            return false;
        if (entry.lastUse == cut)
            --atCut;
        return true;
    });
}

// Puts a new entry at its place, the table grown as lists grow but never past one entry over
// its limit: a full table holds no room it will not use.
template <typename Entry>
typename QList<Entry>::iterator InsertAt(QList<Entry>& entries, qsizetype index, Entry entry,
                                         int limit) {
    // A list of 64 grows to 128, one of 15000 words to 20001 rather than 30000; the place over the
    // limit holds the new entry until Trim() has run. The position comes as an index because
    // reserve() may move the entries and invalidate iterators.
    if (entries.size() >= entries.capacity())
        entries.reserve(
            std::min<qsizetype>(std::max<qsizetype>(entries.size() * 2, 64), limit + 1));
    if (index > 0 || entries.isEmpty())
        return entries.insert(entries.begin() + index, std::move(entry));
    // A list inserted into at its front would grow there, room at its end or not.
    entries.append(std::move(entry));
    std::rotate(entries.begin(), entries.end() - 1, entries.end());
    return entries.begin();
}

// Numbers the steps afresh from 1, in their order, for when the next one would wrap round to 0
// (a file may say the largest step there is): the order is all that the steps tell.
void RenumberSteps(UserWords::Data& data) {
    std::vector<quint64> uses;
    uses.reserve(size_t(data.words.size() + data.pairs.size()));
    for (const auto& word : data.words)
        uses.push_back(word.lastUse);
    for (const auto& pair : data.pairs)
        uses.push_back(pair.lastUse);
    std::sort(uses.begin(), uses.end());
    uses.erase(std::unique(uses.begin(), uses.end()), uses.end());
    const auto renumbered = [&uses](quint64 use) {
        // The position among the distinct steps is the new number: 5, 9, 9 and 12 become 1, 2, 2
        // and 3. Words and pairs are numbered together, so a word and a pair learned in one step
        // still share it.
        return quint64(std::lower_bound(uses.begin(), uses.end(), use) - uses.begin()) + 1;
    };
    for (auto& word : data.words)
        word.lastUse = renumbered(word.lastUse);
    for (auto& pair : data.pairs)
        pair.lastUse = renumbered(pair.lastUse);
    data.step = uses.size();
}

// Recounts the total, as forgotten words take their counts with them; Parse() gets its first total
// here too.
void TrimWords(UserWords::Data& data) {
    Trim(data.words, UserWords::MaxWords);
    data.totalCount = 0;
    for (const auto& word : data.words)
        data.totalCount += word.count;
}

[[nodiscard]] bool WordBefore(const UserWords::Data::Word& word, QStringView folded) {
    return QStringView(word.folded) < folded;
}

[[nodiscard]] bool PairBefore(const UserWords::Data::Pair& pair, QStringView first,
                              QStringView second) {
    const int order = QStringView(pair.firstFolded).compare(first);
    return order != 0 ? order < 0 : QStringView(pair.secondFolded) < second;
}

// Sorts entries read from a file and merges those of one folded form: counts added, the
// spelling of the latest use kept.
template <typename Entry, typename Less, typename Same>
void SortAndMerge(QList<Entry>& entries, Less less, Same same) {
    std::stable_sort(entries.begin(), entries.end(), less);
    QList<Entry> merged;
    merged.reserve(entries.size());
    for (Entry& entry : entries) {
        if (merged.isEmpty() || !same(merged.back(), entry)) {
            merged.push_back(std::move(entry));
            continue;
        }
        Entry& into = merged.back();
        into.count = SaturatedSum(into.count, entry.count);
        // The sum goes into the later entry before that replaces the earlier one: a count of 2 at
        // step 7, then 3 at step 10, gives 5 at step 10. On equal steps the line further down in
        // the file wins.
        if (entry.lastUse >= into.lastUse) {
            entry.count = into.count;
            into = std::move(entry);
        }
    }
    entries = std::move(merged);
}

} // namespace

// Expects the word already folded. The lower bound may be the next larger word, hence the check
// for equality. The pointer is good only until the list changes.
const UserWords::Data::Word* UserWords::Data::FindWord(QStringView folded) const {
    const auto found = std::lower_bound(words.begin(), words.end(), folded, WordBefore);
    return found != words.end() && found->folded == folded ? &*found : nullptr;
}

const UserWords::Data::Pair* UserWords::Data::FindPair(QStringView firstFolded,
                                                       QStringView secondFolded) const {
    const auto found = std::lower_bound(
        pairs.begin(), pairs.end(), firstFolded,
        [&](const Pair& pair, QStringView first) { return PairBefore(pair, first, secondFolded); });
    return found != pairs.end() && found->firstFolded == firstFolded &&
                   found->secondFolded == secondFolded
               ? &*found
               : nullptr;
}

// Gives a half-open range of indexes. A prefix sorts before everything longer that begins with it,
// so the run starts at the lower bound: "ha" in garten, hand, haus, hut gives 1 and 3. An empty
// prefix gives the whole list, one that fits nothing two equal indexes.
std::pair<qsizetype, qsizetype> UserWords::Data::WordRange(QStringView foldedPrefix) const {
    const auto begin = std::lower_bound(words.begin(), words.end(), foldedPrefix, WordBefore);
    const auto end = std::partition_point(begin, words.end(), [&](const Word& word) {
        return QStringView(word.folded).startsWith(foldedPrefix);
    });
    return {begin - words.begin(), end - words.begin()};
}

// Works like WordRange() within the pairs of one first word; an empty prefix gives all pairs after
// that word.
std::pair<qsizetype, qsizetype> UserWords::Data::PairRange(QStringView firstFolded,
                                                           QStringView foldedPrefix) const {
    const auto begin = std::lower_bound(
        pairs.begin(), pairs.end(), firstFolded,
        [&](const Pair& pair, QStringView first) { return PairBefore(pair, first, foldedPrefix); });
    const auto end = std::partition_point(begin, pairs.end(), [&](const Pair& pair) {
        return pair.firstFolded == firstFolded &&
               QStringView(pair.secondFolded).startsWith(foldedPrefix);
    });
    return {begin - pairs.begin(), end - pairs.begin()};
}

// Each constructor makes tables, so m_data is not null and the methods use it unchecked.
UserWords::UserWords()
    : m_data(std::make_unique<Data>()) {}
UserWords::~UserWords() = default;
UserWords::UserWords(const UserWords& other)
    : m_data(std::make_unique<Data>(*other.m_data)) {}
UserWords& UserWords::operator=(const UserWords& other) {
    if (this != &other)
        m_data = std::make_unique<Data>(*other.m_data);
    return *this;
}
// A moved-from object is left empty, not without tables.
UserWords::UserWords(UserWords&& other) noexcept
    : m_data(std::exchange(other.m_data, std::make_unique<Data>())) {}
UserWords& UserWords::operator=(UserWords&& other) noexcept {
    std::swap(m_data, other.m_data);
    other.Clear();
    return *this;
}

// Counts one use of the word and, where `previous` is a word too, one of the pair. Text that is no
// word is dropped before a step is spent. What was just learned has the highest step, so the
// trimming at the end does not forget it.
void UserWords::Learn(const QString& word, const QString& previous) {
    if (!WordText::IsWord(word))
        return;
    Data& data = *m_data;
    if (data.step == std::numeric_limits<quint64>::max())
        RenumberSteps(data);
    const quint64 step = ++data.step;
    const QString folded = WordText::Fold(word);
    auto place =
        std::lower_bound(data.words.begin(), data.words.end(), QStringView(folded), WordBefore);
    if (place == data.words.end() || place->folded != folded) {
        place = InsertAt(data.words, place - data.words.begin(), {folded, word, 0, 0}, MaxWords);
    }
    place->written = word;
    // The total stays the sum of the counts, also for a count that can grow no more.
    const quint32 countBefore = place->count;
    place->count = SaturatedSum(place->count, 1);
    data.totalCount += place->count - countBefore;
    place->lastUse = step;
    const Data::Word learned = *place; // shares its strings with the table's

    if (WordText::IsWord(previous)) {
        QString previousFolded = WordText::Fold(previous);
        QString previousWritten = previous;
        // Taking the table's own strings lets the pair share their memory instead of holding equal
        // copies. If the previous word is not in the table, the pair is learned all the same.
        if (const Data::Word* known = data.FindWord(previousFolded)) {
            previousFolded = known->folded;
            if (known->written == previous)
                previousWritten = known->written;
        }
        auto pair =
            std::lower_bound(data.pairs.begin(), data.pairs.end(), QStringView(previousFolded),
                             [&](const Data::Pair& entry, QStringView first) {
                                 return PairBefore(entry, first, learned.folded);
                             });
        if (pair == data.pairs.end() || pair->firstFolded != previousFolded ||
            pair->secondFolded != learned.folded) {
            pair = InsertAt(data.pairs, pair - data.pairs.begin(),
                            {previousFolded, learned.folded, {}, {}, 0, 0}, MaxPairs);
        }
        pair->first = previousWritten;
        pair->second = learned.written;
        pair->count = SaturatedSum(pair->count, 1);
        pair->lastUse = step;
    }
    // The pairs of a forgotten word stay: pairs are trimmed by their own last use alone.
    if (int(data.words.size()) > MaxWords)
        TrimWords(data);
    Trim(data.pairs, MaxPairs);
}

void UserWords::Clear() {
    *m_data = Data();
}

bool UserWords::IsEmpty() const {
    return m_data->words.isEmpty() && m_data->pairs.isEmpty();
}

int UserWords::WordCount() const {
    return int(m_data->words.size());
}

int UserWords::PairCount() const {
    return int(m_data->pairs.size());
}

// Folded forms, the total and the last step are left out because Parse() derives them. IsWord()
// refuses control characters, so no word holds a tab or line break and the fields need no
// escaping.
QByteArray UserWords::Serialize() const {
    QString text = kHeader.toString() + u'\n';
    const auto number = [](quint64 value) { return QString::number(value); };
    for (const Data::Word& word : m_data->words) {
        // One arg() call with all values fills the places in a single pass; chained calls would
        // also replace a "%2" standing in the word itself.
        text += QStringLiteral("W\t%1\t%2\t%3\n")
                    .arg(word.written, number(word.count), number(word.lastUse));
    }
    for (const Data::Pair& pair : m_data->pairs) {
        text += QStringLiteral("P\t%1\t%2\t%3\t%4\n")
                    .arg(pair.first, pair.second, number(pair.count), number(pair.lastUse));
    }
    return text.toUtf8();
}

std::optional<UserWords> UserWords::Parse(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // The bytes are decoded as the result becomes a QString, so hasError() has an answer only
    // after that line.
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    // The lines are views into `text`, which must stay unchanged from here on.
    QList<QStringView> lines = QStringView(text).split(u'\n');
    for (QStringView& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.front() != kHeader)
        return std::nullopt;

    // The program writes this file itself: a line it would not write means the file is not
    // what it seems, and is refused whole rather than partly taken.
    UserWords result;
    Data& data = *result.m_data;
    for (const QStringView line : lines.sliced(1)) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Empty fields are kept by split(), so the number of fields is exact: a "W" line without
        // its last use has three and the file is refused.
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.front() == u"W" && fields.size() == 4) {
            const auto count = ParseCount(fields[2]);
            const auto lastUse = ParseNumber(fields[3]);
            if (!count || !lastUse || !WordText::IsWord(fields[1]))
                return std::nullopt;
            // Entries are appended as they come, so nothing may search the lists before
            // SortAndMerge() has put them in order.
            data.words.push_back(
                {WordText::Fold(fields[1]), fields[1].toString(), *count, *lastUse});
        } else if (fields.front() == u"P" && fields.size() == 5) {
            const auto count = ParseCount(fields[3]);
            const auto lastUse = ParseNumber(fields[4]);
            if (!count || !lastUse || !WordText::IsWord(fields[1]) || !WordText::IsWord(fields[2]))
                return std::nullopt;
            data.pairs.push_back({WordText::Fold(fields[1]), WordText::Fold(fields[2]),
                                  fields[1].toString(), fields[2].toString(), *count, *lastUse});
        } else {
            return std::nullopt;
        }
    }
    SortAndMerge(
        data.words, [](const Data::Word& a, const Data::Word& b) { return a.folded < b.folded; },
        [](const Data::Word& a, const Data::Word& b) { return a.folded == b.folded; });
    SortAndMerge(
        data.pairs,
        [](const Data::Pair& a, const Data::Pair& b) {
            return PairBefore(a, b.firstFolded, b.secondFolded);
        },
        [](const Data::Pair& a, const Data::Pair& b) {
            return a.firstFolded == b.firstFolded && a.secondFolded == b.secondFolded;
        });
    TrimWords(data);
    Trim(data.pairs, MaxPairs);
    // The steps go on from the latest use found, so that the next word learned counts as later
    // than all that was read.
    for (const auto& word : data.words)
        data.step = std::max(data.step, word.lastUse);
    for (auto& pair : data.pairs) {
        data.step = std::max(data.step, pair.lastUse);
        // One copy of each string is enough.
        if (const Data::Word* first = data.FindWord(pair.firstFolded)) {
            pair.firstFolded = first->folded;
            if (pair.first == first->written)
                pair.first = first->written;
        }
        if (const Data::Word* second = data.FindWord(pair.secondFolded)) {
            pair.secondFolded = second->folded;
            if (pair.second == second->written)
                pair.second = second->written;
        }
    }
    return result;
}
