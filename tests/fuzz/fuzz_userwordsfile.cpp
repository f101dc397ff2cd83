// Fuzzes the learned words and their file: what is read keeps the tables' rules (sorted, one
// entry per folded form, counts and the last step as the entries say) and writes back to bytes
// that read back equal and write back the same; learning a word makes it the latest and counts
// it once; reading a file either takes it untouched or sets exactly its bytes aside, and
// writing leaves nothing but the file.
//
// Input layout (FuzzedDataProvider): flags, the number of words to learn, the words (each ended
// by a backslash and one other character), then the file's bytes.
#include "prediction/userwords.h"
#include "prediction/userwordsdata.h"
#include "prediction/wordtext.h"

#include "fuzzcheck.h"
#include "fuzzfiles.h"

#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kFileName = QStringLiteral("Zeigwort-Woerter.txt");
const QByteArray kEarlierSetAside = QByteArrayLiteral("ein frueher beiseitegelegter Stand");

using Data = UserWords::Data;

[[nodiscard]] quint32 Plus1(quint32 count) {
    return count == std::numeric_limits<quint32>::max() ? count : count + 1;
}

void CheckTables(const UserWords& learned) {
    const Data& data = learned.Tables();
    FUZZ_CHECK(data.words.size() <= UserWords::MaxWords);
    FUZZ_CHECK(data.pairs.size() <= UserWords::MaxPairs);
    quint64 total = 0;
    quint64 latest = 0;
    for (qsizetype i = 0; i < data.words.size(); ++i) {
        const Data::Word& word = data.words[i];
        FUZZ_CHECK(WordText::IsWord(word.written));
        FUZZ_CHECK(word.folded == WordText::Fold(word.written));
        FUZZ_CHECK(word.count > 0);
        FUZZ_CHECK(i == 0 || data.words[i - 1].folded < word.folded);
        FUZZ_CHECK(data.FindWord(word.folded) == &word);
        total += word.count;
        latest = std::max(latest, word.lastUse);
    }
    FUZZ_CHECK(data.totalCount == total);
    for (qsizetype i = 0; i < data.pairs.size(); ++i) {
        const Data::Pair& pair = data.pairs[i];
        FUZZ_CHECK(WordText::IsWord(pair.first) && WordText::IsWord(pair.second));
        FUZZ_CHECK(pair.firstFolded == WordText::Fold(pair.first));
        FUZZ_CHECK(pair.secondFolded == WordText::Fold(pair.second));
        FUZZ_CHECK(pair.count > 0);
        if (i > 0) {
            const Data::Pair& before = data.pairs[i - 1];
            FUZZ_CHECK(before.firstFolded < pair.firstFolded ||
                       (before.firstFolded == pair.firstFolded &&
                        before.secondFolded < pair.secondFolded));
        }
        FUZZ_CHECK(data.FindPair(pair.firstFolded, pair.secondFolded) == &pair);
        latest = std::max(latest, pair.lastUse);
    }
    // The next step must be later than every use the tables hold.
    FUZZ_CHECK(data.step == latest);
}

[[nodiscard]] bool SameWord(const Data::Word& a, const Data::Word& b) {
    return a.folded == b.folded && a.written == b.written && a.count == b.count &&
           a.lastUse == b.lastUse;
}

[[nodiscard]] bool SamePair(const Data::Pair& a, const Data::Pair& b) {
    return a.firstFolded == b.firstFolded && a.secondFolded == b.secondFolded &&
           a.first == b.first && a.second == b.second && a.count == b.count &&
           a.lastUse == b.lastUse;
}

[[nodiscard]] bool Same(const UserWords& a, const UserWords& b) {
    const Data& x = a.Tables();
    const Data& y = b.Tables();
    return std::equal(x.words.begin(), x.words.end(), y.words.begin(), y.words.end(), SameWord) &&
           std::equal(x.pairs.begin(), x.pairs.end(), y.pairs.begin(), y.pairs.end(), SamePair) &&
           x.totalCount == y.totalCount && x.step == y.step;
}

// What is written reads back as the same tables and writes back the same bytes.
void CheckRoundTrip(const UserWords& learned) {
    CheckTables(learned);
    const QByteArray bytes = learned.Serialize();
    const std::optional<UserWords> again = UserWords::Parse(bytes);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(Same(*again, learned));
    FUZZ_CHECK(again->Serialize() == bytes);
}

// The steps of the entries both tables hold, before and after, in the same order: equal where
// they were equal, later where they were later.
void CheckSameOrder(std::vector<std::pair<quint64, quint64>> uses) {
    std::sort(uses.begin(), uses.end());
    for (std::size_t i = 1; i < uses.size(); ++i) {
        const bool later = uses[i - 1].first < uses[i].first;
        FUZZ_CHECK(later ? uses[i - 1].second < uses[i].second
                         : uses[i - 1].second == uses[i].second);
    }
}

// One use of a word: it is counted once more, becomes the latest, and everything else stays.
// Only the steps may be numbered afresh, in their order, when the next would not fit.
void CheckLearn(UserWords& learned, const QString& word, const QString& previous) {
    const UserWords before = learned;
    learned.Learn(word, previous);
    CheckTables(learned);
    if (!WordText::IsWord(word)) {
        FUZZ_CHECK(Same(learned, before));
        return;
    }
    const Data& data = learned.Tables();
    const Data& old = before.Tables();
    const bool renumbered = old.step == std::numeric_limits<quint64>::max();
    FUZZ_CHECK(renumbered || data.step == old.step + 1);
    const QString folded = WordText::Fold(word);
    const Data::Word* now = data.FindWord(folded);
    FUZZ_CHECK(now != nullptr);
    FUZZ_CHECK(now->written == word);
    FUZZ_CHECK(now->lastUse == data.step);
    const Data::Word* was = old.FindWord(folded);
    FUZZ_CHECK(now->count == (was ? Plus1(was->count) : 1));
    std::vector<std::pair<quint64, quint64>> uses;
    qsizetype kept = 0;
    for (const Data::Word& other : old.words) {
        if (other.folded == folded)
            continue;
        const Data::Word* still = data.FindWord(other.folded);
        if (still == nullptr)
            continue;
        ++kept;
        FUZZ_CHECK(still->written == other.written && still->count == other.count);
        FUZZ_CHECK(renumbered || still->lastUse == other.lastUse);
        FUZZ_CHECK(still->lastUse < now->lastUse);
        uses.emplace_back(other.lastUse, still->lastUse);
    }
    // Only a full table forgets a word.
    FUZZ_CHECK(old.words.size() >= UserWords::MaxWords ||
               kept == old.words.size() - (was != nullptr));

    const bool withPair = WordText::IsWord(previous);
    const QString previousFolded = withPair ? WordText::Fold(previous) : QString();
    for (const Data::Pair& other : old.pairs) {
        if (withPair && other.firstFolded == previousFolded && other.secondFolded == folded)
            continue;
        const Data::Pair* still = data.FindPair(other.firstFolded, other.secondFolded);
        if (still == nullptr)
            continue;
        FUZZ_CHECK(still->first == other.first && still->second == other.second &&
                   still->count == other.count);
        FUZZ_CHECK(renumbered || still->lastUse == other.lastUse);
        FUZZ_CHECK(still->lastUse < now->lastUse);
        uses.emplace_back(other.lastUse, still->lastUse);
    }
    CheckSameOrder(std::move(uses));

    if (withPair) {
        const Data::Pair* pair = data.FindPair(previousFolded, folded);
        FUZZ_CHECK(pair != nullptr);
        FUZZ_CHECK(pair->first == previous && pair->second == word);
        FUZZ_CHECK(pair->lastUse == data.step);
        const Data::Pair* pairWas = old.FindPair(previousFolded, folded);
        FUZZ_CHECK(pair->count == (pairWas ? Plus1(pairWas->count) : 1));
    } else {
        FUZZ_CHECK(data.pairs.size() == old.pairs.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto flags = provider.ConsumeIntegral<std::uint8_t>();
    const bool earlierSetAside = (flags & 1) != 0;
    QStringList toLearn;
    for (int n = provider.ConsumeIntegralInRange(0, 6); n > 0; --n)
        toLearn << QString::fromStdString(provider.ConsumeRandomLengthString(64));
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const std::optional<UserWords> parsed = UserWords::Parse(bytes);
    UserWords learned = parsed.value_or(UserWords());
    CheckRoundTrip(learned);
    QString previous;
    for (const QString& word : toLearn) {
        CheckLearn(learned, word, previous);
        previous = word;
    }
    CheckRoundTrip(learned);

    // The file: read untouched, or set aside whole under the first free name.
    const QString directory = FuzzFiles::WorkDirectory(QStringLiteral("userwords"));
    FuzzFiles::Empty(directory);
    const QString path = directory + u'/' + kFileName;
    const QString firstAside = path + QStringLiteral(".defekt");
    QStringList expected = {kFileName};
    if (earlierSetAside) {
        FUZZ_CHECK(FuzzFiles::WriteBytes(firstAside, kEarlierSetAside));
        expected << kFileName + QStringLiteral(".defekt");
    }
    FUZZ_CHECK(FuzzFiles::WriteBytes(path, bytes));
    const UserWordsFile read = UserWordsFile::Read(path);
    if (parsed) {
        FUZZ_CHECK(read.status == UserWordsFile::Status::Read);
        FUZZ_CHECK(read.setAsideAs.isEmpty());
        FUZZ_CHECK(Same(read.words, *parsed));
        FUZZ_CHECK(FuzzFiles::ReadBytes(path) == bytes);
    } else {
        const QString aside = earlierSetAside ? path + QStringLiteral(".defekt-2") : firstAside;
        FUZZ_CHECK(read.status == UserWordsFile::Status::SetAside);
        FUZZ_CHECK(read.setAsideAs == aside);
        FUZZ_CHECK(read.words.IsEmpty());
        FUZZ_CHECK(FuzzFiles::ReadBytes(aside) == bytes);
        FUZZ_CHECK(!QFile::exists(path));
        expected.removeOne(kFileName);
        expected << aside.mid(directory.size() + 1);
    }
    if (earlierSetAside)
        FUZZ_CHECK(FuzzFiles::ReadBytes(firstAside) == kEarlierSetAside);
    FUZZ_CHECK(FuzzFiles::Entries(directory) == FuzzFiles::Sorted(expected));

    // Writing replaces the file whole and leaves nothing else.
    FUZZ_CHECK(UserWordsFile::Write(path, learned));
    FUZZ_CHECK(FuzzFiles::ReadBytes(path) == learned.Serialize());
    if (!expected.contains(kFileName))
        expected << kFileName;
    FUZZ_CHECK(FuzzFiles::Entries(directory) == FuzzFiles::Sorted(expected));
    const UserWordsFile again = UserWordsFile::Read(path);
    FUZZ_CHECK(again.status == UserWordsFile::Status::Read);
    FUZZ_CHECK(Same(again.words, learned));
    return 0;
}
