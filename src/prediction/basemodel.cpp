/*
 * Reads the word and pair lists of the base data into sorted, compact tables and answers prefix
 * lookups on them by binary search. Parse goes through the text twice: words first, because their
 * ids exist only after sorting and merging, then pairs, which are stored as ids. From the finished
 * words and pairs it derives the list of most frequent words and the letter sums for short
 * prefixes. LoadBuiltIn feeds the embedded resource to Parse and falls back to empty tables.
 */
#include "prediction/basemodel.h"

#include "prediction/basemodeldata.h"
#include "prediction/wordtext.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

constexpr QStringView kHeader = u"# Zeigwort-Grunddaten 1";
constexpr QStringView kDescription = u"# Beschreibung:";
// More than a prediction row holds, so that some may be passed over.
constexpr qsizetype kMostFrequent = 64;

// A count field: a positive integer. Larger counts than the tables hold are taken as the
// largest they hold; their order hardly matters there.
[[nodiscard]] std::optional<quint32> ParseCount(QStringView field) {
    // toULongLong alone would also take signs and surrounding blanks. Once only digits are left,
    // its one way to fail is overflow, which the next step relies on. "4294967296" gives
    // 4294967295, while "0", "-3" and an empty field give no value.
    if (field.isEmpty() ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = field.toULongLong(&ok);
    if (!ok) // more digits than any integer holds
        return std::numeric_limits<quint32>::max();
    if (value == 0)
        return std::nullopt;
    return quint32(std::min<qulonglong>(value, std::numeric_limits<quint32>::max()));
}

// Adds in 64 bits and caps, so that a very frequent word cannot wrap round to a small count.
[[nodiscard]] quint32 SaturatedSum(quint32 a, quint32 b) {
    return quint32(std::min<quint64>(quint64(a) + b, std::numeric_limits<quint32>::max()));
}

struct WordLine {
    QString display;
    QString folded;
    quint32 count;
    bool offensive;
};

// The two words are ids in the finished word table, not positions in the file.
struct PairLine {
    quint32 first;
    quint32 second;
    quint32 count;
};

// Calls `use` with each line of the UTF-8 text, decoded, without its line end. One line at a
// time, so that the whole text is never held decoded.
template <typename Use> void ForEachLine(QByteArrayView bytes, Use use) {
    // Overwritten for each line: the view handed to `use` is valid only during that call, so
    // anything kept must be copied.
    QString line;
    while (!bytes.isEmpty()) {
        qsizetype end = bytes.indexOf('\n');
        if (end < 0)
            end = bytes.size();
        QByteArrayView raw = bytes.first(end);
        if (raw.endsWith('\r'))
            raw.chop(1);
        line = QString::fromUtf8(raw);
        use(QStringView(line));
        // A last line without a line end has `end` equal to the size; without the minimum the
        // slice would start one past it.
        bytes = bytes.sliced(std::min(end + 1, bytes.size()));
    }
}

// The tab-separated fields of a line; their number, or one more than `fields` holds when the
// line has more.
constexpr std::size_t kMostFields = 4;
[[nodiscard]] std::size_t SplitFields(QStringView line,
                                      std::array<QStringView, kMostFields>& fields) {
    std::size_t count = 0;
    for (const QStringView field : line.tokenize(u'\t')) {
        // Empty fields count too. Entries beyond the returned number still hold views of an
        // earlier line, so callers must check the number before reading a field.
        if (count == kMostFields)
            return kMostFields + 1;
        fields[count++] = field;
    }
    return count;
}

// Each start table has one entry more than there are words, so it begins with a 0 even when there
// are none. BuildWords appends to these tables and depends on that first entry.
[[nodiscard]] std::unique_ptr<BaseModel::Data> EmptyData() {
    auto data = std::make_unique<BaseModel::Data>();
    data->foldedStart = {0};
    data->displayStart = {0};
    data->pairStart = {0};
    return data;
}

// The word table from the word lines: sorted by folded form, words with the same folded form
// merged (counts added, the more frequent spelling kept).
void BuildWords(std::vector<WordLine>& words, BaseModel::Data& data) {
    // The order by folded form is what makes ids usable for prefix ranges. Within equal forms the
    // highest count comes first, so the first line of each run supplies the spelling that is kept.
    std::sort(words.begin(), words.end(), [](const WordLine& a, const WordLine& b) {
        if (a.folded != b.folded)
            return a.folded < b.folded;
        return a.count > b.count;
    });
    qsizetype foldedLength = 0;
    qsizetype displayLength = 0;
    for (const WordLine& word : words) {
        foldedLength += word.folded.size();
        displayLength += word.display.size();
    }
    data.folded.reserve(foldedLength);
    data.display.reserve(displayLength);
    // Each pass takes one run of equal folded forms. "Essen" 900 and "essen" 400 become one word,
    // displayed "Essen", with count 1300; one offensive spelling marks the whole word.
    for (size_t i = 0; i < words.size();) {
        size_t next = i + 1;
        quint32 count = words[i].count;
        bool offensive = words[i].offensive;
        for (; next < words.size() && words[next].folded == words[i].folded; ++next) {
            count = SaturatedSum(count, words[next].count);
            offensive = offensive || words[next].offensive;
        }
        data.folded += words[i].folded;
        // The end of this word is also the start of the next: "ab" and "abc" give 0, 2, 5.
        data.foldedStart.push_back(quint32(data.folded.size()));
        data.display += words[i].display;
        data.displayStart.push_back(quint32(data.display.size()));
        data.count.push_back(count);
        data.offensive.push_back(offensive ? 1 : 0);
        data.totalCount += count;
        i = next;
    }
    data.folded.squeeze();
    data.display.squeeze();
}

// Sorts twice: by both ids to bring duplicates together, then by count within each first word. The
// word table must be final by now, since its size and counts are used here.
void BuildPairs(std::vector<PairLine>& pairs, BaseModel::Data& data) {
    std::sort(pairs.begin(), pairs.end(), [](const PairLine& a, const PairLine& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    // The same pair twice (two spellings of a word): counts added.
    std::vector<PairLine> merged;
    merged.reserve(pairs.size());
    for (const PairLine& pair : pairs) {
        if (!merged.empty() && merged.back().first == pair.first &&
            merged.back().second == pair.second)
            merged.back().count = SaturatedSum(merged.back().count, pair.count);
        else
            merged.push_back(pair);
    }
    pairs.clear();
    pairs.shrink_to_fit();
    // Stable, so pairs of equal count stay in the order of their second word's id from the first
    // sort.
    std::stable_sort(merged.begin(), merged.end(), [](const PairLine& a, const PairLine& b) {
        return a.first != b.first ? a.first < b.first : a.count > b.count;
    });
    const int size = data.Size();
    data.pairStart.assign(size_t(size) + 1, 0);
    data.pairTotal.assign(data.count.begin(), data.count.end());
    data.pairSecond.reserve(merged.size());
    data.pairCount.reserve(merged.size());
    std::vector<quint64> sums(size_t(size), 0);
    for (const PairLine& pair : merged) {
        // Counts the pairs of a word one slot further on; the running sum below turns these into
        // starts. With two pairs for id 0 and one for id 2, the slots 0, 2, 0, 1 become 0, 2, 2,
        // 3, which leaves id 1 an empty range.
        ++data.pairStart[pair.first + 1];
        data.pairSecond.push_back(pair.second);
        data.pairCount.push_back(pair.count);
        sums[pair.first] += pair.count;
    }
    for (int id = 0; id < size; ++id) {
        data.pairStart[id + 1] += data.pairStart[id];
        // A word counted 10 times whose pairs add up to 15 is divided by 15. Word counts are at
        // least 1, so this divisor is never 0.
        data.pairTotal[id] = quint32(std::min<quint64>(
            std::max<quint64>(data.pairTotal[id], sums[id]), std::numeric_limits<quint32>::max()));
    }
}

void BuildMostFrequent(BaseModel::Data& data) {
    std::vector<quint32> ids;
    for (int id = 0; id < data.Size(); ++id) {
        if (!data.offensive[id])
            ids.push_back(quint32(id));
    }
    const auto end = ids.begin() + std::min<qsizetype>(kMostFrequent, qsizetype(ids.size()));
    // Only the first places are put in order, which is cheaper than sorting every word. Equal
    // counts go by id, so that the result does not vary.
    std::partial_sort(ids.begin(), end, ids.end(), [&data](quint32 a, quint32 b) {
        return data.count[a] != data.count[b] ? data.count[a] > data.count[b] : a < b;
    });
    data.mostFrequent.assign(ids.begin(), end);
}

void AddLetterCount(std::vector<std::pair<char16_t, quint64>>& counts, QChar letter,
                    quint64 count) {
    // Hyphens, apostrophes and halves of surrogate pairs are no letters to offer and are dropped.
    if (!letter.isLetter())
        return;
    const auto found = std::find_if(counts.begin(), counts.end(), [letter](const auto& entry) {
        return entry.first == letter.unicode();
    });
    if (found != counts.end())
        found->second += count;
    else
        counts.emplace_back(letter.unicode(), count);
}

void BuildNextLetterCounts(BaseModel::Data& data) {
    auto& start = data.nextLetterCounts[QString()];
    for (int id = 0; id < data.Size(); ++id) {
        const QStringView folded = data.Folded(id);
        if (data.offensive[id] || folded.isEmpty())
            continue;
        AddLetterCount(start, folded[0], data.count[id]);
        if (folded.size() > 1)
            AddLetterCount(data.nextLetterCounts[QString(folded[0])], folded[1], data.count[id]);
    }
}

} // namespace

// A word sorts before all longer words that begin with it, so if it is listed it is the first of
// its own prefix range. Folded forms are unique after merging, so there is at most one match.
int BaseModel::Data::Find(QStringView foldedWord) const {
    const auto [begin, end] = PrefixRange(foldedWord);
    return begin < end && Folded(begin) == foldedWord ? begin : -1;
}

// Two binary searches over the sorted folded forms. Among "hand", "haus", "hausarzt", "hut" the
// prefix "haus" gives {1, 3}. An empty prefix gives all words; one that nothing begins with gives
// an empty range.
std::pair<int, int> BaseModel::Data::PrefixRange(QStringView foldedPrefix) const {
    int low = 0;
    int high = Size();
    // The first word not before the prefix...
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Folded(middle) < foldedPrefix)
            low = middle + 1;
        else
            high = middle;
    }
    const int begin = low;
    // ...and the first after it that does not begin with it.
    high = Size();
    // `low` still stands at `begin`. From there on the matching words come first without a gap,
    // which is what lets this be halved.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Folded(middle).startsWith(foldedPrefix))
            low = middle + 1;
        else
            high = middle;
    }
    return {begin, low};
}

BaseModel::BaseModel(std::unique_ptr<Data> data)
    : m_data(std::move(data)) {}

// Defined here because deleting the tables needs the complete Data type, which the header only
// declares.
BaseModel::~BaseModel() = default;

// Only a wrong first line makes this return null; a file with the right header and no usable
// entries gives an empty model.
std::shared_ptr<const BaseModel> BaseModel::Parse(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF")) // a byte order mark
        text = text.sliced(3);
    const qsizetype headerEnd = text.indexOf('\n');
    QByteArrayView header = headerEnd < 0 ? text : text.first(headerEnd);
    if (header.endsWith('\r'))
        header.chop(1);
    if (QString::fromUtf8(header) != kHeader)
        return nullptr;

    auto data = EmptyData();
    QStringList description;
    std::vector<WordLine> words;
    std::array<QStringView, kMostFields> fields;
    // Malformed lines are passed over: the rest of the data is still worth having.
    ForEachLine(text, [&](QStringView line) {
        if (line.startsWith(kDescription)) {
            description.append(line.sliced(kDescription.size()).trimmed().toString());
            return;
        }
        if (!line.startsWith(u"W\t"))
            return;
        const std::size_t count = SplitFields(line, fields);
        // The first field is the "W" itself, so a plain word has three fields and a marked one
        // four, the last being exactly "!".
        if (count != 3 && !(count == 4 && fields[3] == u"!"))
            return;
        const auto number = ParseCount(fields[2]);
        if (!number || !WordText::IsWord(fields[1]))
            return;
        // Composed before folding, so that an "ä" written as one character and one written as "a"
        // with a combining mark end up as the same word.
        QString display = fields[1].toString().normalized(QString::NormalizationForm_C);
        QString folded = display.toCaseFolded();
        words.push_back({std::move(display), std::move(folded), *number, count == 4});
    });
    data->description = description.join(u'\n');
    BuildWords(words, *data);
    words.clear();
    words.shrink_to_fit();

    // Pairs name their words as usually written: found without folding them, mostly.
    QHash<QStringView, quint32> byDisplay;
    // The keys are views into the display buffer, which must not change while this table is in
    // use; BuildWords has finished with it.
    byDisplay.reserve(data->Size());
    for (int id = 0; id < data->Size(); ++id)
        byDisplay.insert(data->Display(id), quint32(id));
    // A spelling that was merged away, such as "essen" under "Essen", is missing from the table
    // and is found by its folded form. Both ways give the same kind of id, or -1.
    const auto find = [&](QStringView word) {
        const auto found = byDisplay.constFind(word);
        return found != byDisplay.cend() ? int(*found) : data->Find(WordText::Fold(word));
    };
    std::vector<PairLine> pairs;
    ForEachLine(text, [&](QStringView line) {
        if (!line.startsWith(u"P\t") || SplitFields(line, fields) != 4)
            return;
        const auto count = ParseCount(fields[3]);
        if (!count)
            return;
        // A pair counts only between listed words.
        const int first = find(fields[1]);
        const int second = first < 0 ? -1 : find(fields[2]);
        if (second >= 0)
            pairs.push_back({quint32(first), quint32(second), *count});
    });
    byDisplay = {};
    BuildPairs(pairs, *data);
    BuildMostFrequent(*data);
    BuildNextLetterCounts(*data);
    return std::make_shared<BaseModel>(std::move(data));
}

// Never returns null: if the resource cannot be opened or parsed, callers get a model with a word
// count of 0.
std::shared_ptr<const BaseModel> BaseModel::LoadBuiltIn() {
    QFile file(QStringLiteral(":/prediction/de-basis.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        if (auto model = Parse(file.readAll()))
            return model;
    }
    return std::make_shared<BaseModel>(EmptyData());
}

QString BaseModel::Description() const {
    return m_data->description;
}

int BaseModel::WordCount() const {
    return m_data->Size();
}

// Counted after merging, so it can be lower than the number of pair lines.
int BaseModel::PairCount() const {
    return int(m_data->pairSecond.size());
}
