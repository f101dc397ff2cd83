// Fuzzes the base data reader. What it reads keeps the tables' rules: one word per folded form,
// in order, each found by its form and its prefixes, with the counts, offensive marks and
// description its lines give; pairs between listed words, grouped and most frequent first; the
// most frequent inoffensive words. Written out in the file's format, the tables read back equal
// and write out the same bytes.
#include "prediction/basemodel.h"
#include "prediction/basemodeldata.h"
#include "prediction/wordtext.h"

#include "fuzzcheck.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace {

using Data = BaseModel::Data;

constexpr quint32 kMaxCount = std::numeric_limits<quint32>::max();
// What the prediction row takes from when nothing of a word is written; more than it shows.
constexpr std::size_t kMostFrequent = 64;

// A count field as the format has it: digits, not zero; larger than a count holds is the largest.
[[nodiscard]] std::optional<quint32> CountOf(QStringView field) {
    if (field.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min<quint64>(value * 10 + quint64(c.unicode() - u'0'), kMaxCount);
    }
    return value == 0 ? std::nullopt : std::optional<quint32>(quint32(value));
}

struct Expected {
    QStringList description;
    std::map<QString, std::pair<quint32, bool>> words; // folded -> count, offensive
};

// The words and the description as the format describes them, read line by line; nothing for
// bytes without the header.
[[nodiscard]] std::optional<Expected> ExpectedOf(const QByteArray& bytes) {
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (QString::fromUtf8(lines.front()) != u"# Zeigwort-Grunddaten 1")
        return std::nullopt;
    Expected expected;
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u"# Beschreibung:")) {
            expected.description << line.sliced(15).trimmed();
            continue;
        }
        const QStringList fields = line.split(u'\t');
        if (fields.front() != u"W" || fields.size() < 3 || fields.size() > 4)
            continue;
        const bool offensive = fields.size() == 4;
        if (offensive && fields[3] != u"!")
            continue;
        const auto count = CountOf(fields[2]);
        if (!count || !WordText::IsWord(fields[1]))
            continue;
        auto& [sum, marked] = expected.words[WordText::Fold(fields[1])];
        sum = quint32(std::min<quint64>(quint64(sum) + *count, kMaxCount));
        marked = marked || offensive;
    }
    return expected;
}

void CheckTables(const Data& data, const Expected& expected) {
    const int size = data.Size();
    FUZZ_CHECK(data.description == expected.description.join(u'\n'));
    FUZZ_CHECK(std::size_t(size) == expected.words.size());
    FUZZ_CHECK(data.foldedStart.size() == std::size_t(size) + 1);
    FUZZ_CHECK(data.displayStart.size() == std::size_t(size) + 1);
    FUZZ_CHECK(data.offensive.size() == std::size_t(size));
    FUZZ_CHECK(data.foldedStart.back() == quint32(data.folded.size()));
    FUZZ_CHECK(data.displayStart.back() == quint32(data.display.size()));
    quint64 total = 0;
    auto next = expected.words.begin();
    for (int id = 0; id < size; ++id, ++next) {
        const QStringView folded = data.Folded(id);
        const QStringView display = data.Display(id);
        FUZZ_CHECK(WordText::IsWord(display));
        FUZZ_CHECK(WordText::Fold(display) == folded);
        FUZZ_CHECK(id == 0 || data.Folded(id - 1) < folded);
        FUZZ_CHECK(folded == next->first);
        FUZZ_CHECK(data.count[id] == next->second.first);
        FUZZ_CHECK((data.offensive[id] != 0) == next->second.second);
        FUZZ_CHECK(data.Find(folded) == id);
        const auto [begin, end] = data.PrefixRange(folded.first(1));
        FUZZ_CHECK(begin <= id && id < end);
        FUZZ_CHECK(begin == 0 || !data.Folded(begin - 1).startsWith(folded.first(1)));
        FUZZ_CHECK(end == size || !data.Folded(end).startsWith(folded.first(1)));
        total += data.count[id];
    }
    FUZZ_CHECK(data.totalCount == total);

    FUZZ_CHECK(data.pairStart.size() == std::size_t(size) + 1);
    FUZZ_CHECK(data.pairTotal.size() == std::size_t(size));
    FUZZ_CHECK(data.pairStart.front() == 0);
    FUZZ_CHECK(data.pairStart.back() == data.pairSecond.size());
    FUZZ_CHECK(data.pairCount.size() == data.pairSecond.size());
    for (int id = 0; id < size; ++id) {
        FUZZ_CHECK(data.pairStart[id] <= data.pairStart[id + 1]);
        std::set<quint32> seconds;
        quint64 sum = 0;
        for (quint32 p = data.pairStart[id]; p < data.pairStart[id + 1]; ++p) {
            FUZZ_CHECK(data.pairSecond[p] < quint32(size));
            FUZZ_CHECK(seconds.insert(data.pairSecond[p]).second);
            FUZZ_CHECK(data.pairCount[p] > 0);
            FUZZ_CHECK(p == data.pairStart[id] || data.pairCount[p - 1] >= data.pairCount[p]);
            sum += data.pairCount[p];
        }
        // The counts of a word's pairs, divided by this, never make more than the whole.
        FUZZ_CHECK(data.pairTotal[id] >= data.count[id]);
        FUZZ_CHECK(data.pairTotal[id] ==
                   std::min<quint64>(std::max<quint64>(data.count[id], sum), kMaxCount));
    }

    std::vector<quint32> inoffensive;
    for (int id = 0; id < size; ++id) {
        if (!data.offensive[id])
            inoffensive.push_back(quint32(id));
    }
    FUZZ_CHECK(data.mostFrequent.size() == std::min(kMostFrequent, inoffensive.size()));
    const std::set<quint32> taken(data.mostFrequent.begin(), data.mostFrequent.end());
    FUZZ_CHECK(taken.size() == data.mostFrequent.size());
    for (std::size_t i = 0; i < data.mostFrequent.size(); ++i) {
        const quint32 id = data.mostFrequent[i];
        FUZZ_CHECK(id < quint32(size) && !data.offensive[id]);
        FUZZ_CHECK(i == 0 || data.count[data.mostFrequent[i - 1]] >= data.count[id]);
    }
    if (!data.mostFrequent.empty()) {
        const quint32 least = data.count[data.mostFrequent.back()];
        for (const quint32 id : inoffensive)
            FUZZ_CHECK(taken.count(id) != 0 || data.count[id] <= least);
    }
}

// The tables in the file's format: the words in their order, then the pairs in theirs.
[[nodiscard]] QByteArray Written(const Data& data) {
    QString text = QStringLiteral("# Zeigwort-Grunddaten 1\n");
    if (!data.description.isEmpty()) {
        for (const QString& line : data.description.split(u'\n'))
            text += QStringLiteral("# Beschreibung: ") + line + u'\n';
    }
    for (int id = 0; id < data.Size(); ++id) {
        text += QStringLiteral("W\t") + data.Display(id).toString() + u'\t' +
                QString::number(data.count[id]) +
                (data.offensive[id] ? QStringLiteral("\t!\n") : QStringLiteral("\n"));
    }
    for (int id = 0; id < data.Size(); ++id) {
        for (quint32 p = data.pairStart[id]; p < data.pairStart[id + 1]; ++p) {
            text += QStringLiteral("P\t") + data.Display(id).toString() + u'\t' +
                    data.Display(int(data.pairSecond[p])).toString() + u'\t' +
                    QString::number(data.pairCount[p]) + u'\n';
        }
    }
    return text.toUtf8();
}

[[nodiscard]] bool Same(const Data& a, const Data& b) {
    return a.description == b.description && a.folded == b.folded &&
           a.foldedStart == b.foldedStart && a.display == b.display &&
           a.displayStart == b.displayStart && a.count == b.count && a.offensive == b.offensive &&
           a.totalCount == b.totalCount && a.pairStart == b.pairStart &&
           a.pairSecond == b.pairSecond && a.pairCount == b.pairCount &&
           a.pairTotal == b.pairTotal && a.mostFrequent == b.mostFrequent;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::shared_ptr<const BaseModel> model = BaseModel::Parse(bytes);
    const std::optional<Expected> expected = ExpectedOf(bytes);
    FUZZ_CHECK((model != nullptr) == expected.has_value());
    if (!model)
        return 0;
    CheckTables(model->Tables(), *expected);

    const QByteArray written = Written(model->Tables());
    const std::shared_ptr<const BaseModel> again = BaseModel::Parse(written);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(Same(again->Tables(), model->Tables()));
    FUZZ_CHECK(Written(again->Tables()) == written);
    return 0;
}
