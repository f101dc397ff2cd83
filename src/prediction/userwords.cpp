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

[[nodiscard]] quint32 SaturatedSum(quint32 a, quint32 b) {
    return quint32(std::min<quint64>(quint64(a) + b, std::numeric_limits<quint32>::max()));
}

// Forgets the entries used least lately until at most `limit` are left.
template <typename Map> void Trim(Map& map, int limit) {
    const qsizetype excess = qsizetype(map.size()) - limit;
    if (excess <= 0)
        return;
    if (excess == 1) { // the usual case, once the table is full: one entry more after a step
        auto oldest = map.begin();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        map.erase(oldest);
        return;
    }
    std::vector<quint64> uses;
    uses.reserve(map.size());
    for (const auto& entry : map)
        uses.push_back(entry.second.lastUse);
    std::nth_element(uses.begin(), uses.begin() + (excess - 1), uses.end());
    const quint64 cut = uses[size_t(excess - 1)]; // entries up to this step go...
    qsizetype atCut = std::count(uses.begin(), uses.begin() + excess, cut); // ...this many of it
    for (auto it = map.begin(); it != map.end();) {
        const quint64 use = it->second.lastUse;
        if (use < cut || (use == cut && atCut > 0)) {
            if (use == cut)
                --atCut;
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void TrimWords(UserWords::Data& data) {
    Trim(data.words, UserWords::MaxWords);
    data.totalCount = 0;
    for (const auto& entry : data.words)
        data.totalCount += entry.second.count;
}

} // namespace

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

void UserWords::Learn(const QString& word, const QString& previous) {
    if (!WordText::IsWord(word))
        return;
    Data& data = *m_data;
    const quint64 step = ++data.step;
    const QString folded = WordText::Fold(word);
    Data::Word& entry = data.words[folded];
    entry.written = word;
    entry.count = SaturatedSum(entry.count, 1);
    entry.lastUse = step;
    ++data.totalCount;
    if (WordText::IsWord(previous)) {
        Data::Pair& pair = data.pairs[{WordText::Fold(previous), folded}];
        pair.first = previous;
        pair.second = word;
        pair.count = SaturatedSum(pair.count, 1);
        pair.lastUse = step;
    }
    if (int(data.words.size()) > MaxWords)
        TrimWords(data);
    Trim(data.pairs, MaxPairs);
}

void UserWords::Clear() {
    *m_data = Data();
}

bool UserWords::IsEmpty() const {
    return m_data->words.empty() && m_data->pairs.empty();
}

int UserWords::WordCount() const {
    return int(m_data->words.size());
}

int UserWords::PairCount() const {
    return int(m_data->pairs.size());
}

QByteArray UserWords::Serialize() const {
    QString text = kHeader.toString() + u'\n';
    const auto number = [](quint64 value) { return QString::number(value); };
    for (const auto& [folded, word] : m_data->words) {
        text += QStringLiteral("W\t%1\t%2\t%3\n")
                    .arg(word.written, number(word.count), number(word.lastUse));
    }
    for (const auto& [key, pair] : m_data->pairs) {
        text += QStringLiteral("P\t%1\t%2\t%3\t%4\n")
                    .arg(pair.first, pair.second, number(pair.count), number(pair.lastUse));
    }
    return text.toUtf8();
}

std::optional<UserWords> UserWords::Parse(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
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
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.front() == u"W" && fields.size() == 4) {
            const auto count = ParseCount(fields[2]);
            const auto lastUse = ParseNumber(fields[3]);
            if (!count || !lastUse || !WordText::IsWord(fields[1]))
                return std::nullopt;
            Data::Word& word = data.words[WordText::Fold(fields[1])];
            if (word.written.isEmpty() || *lastUse >= word.lastUse)
                word.written = fields[1].toString();
            word.count = SaturatedSum(word.count, *count);
            word.lastUse = std::max(word.lastUse, *lastUse);
        } else if (fields.front() == u"P" && fields.size() == 5) {
            const auto count = ParseCount(fields[3]);
            const auto lastUse = ParseNumber(fields[4]);
            if (!count || !lastUse || !WordText::IsWord(fields[1]) || !WordText::IsWord(fields[2]))
                return std::nullopt;
            Data::Pair& pair = data.pairs[{WordText::Fold(fields[1]), WordText::Fold(fields[2])}];
            if (pair.first.isEmpty() || *lastUse >= pair.lastUse) {
                pair.first = fields[1].toString();
                pair.second = fields[2].toString();
            }
            pair.count = SaturatedSum(pair.count, *count);
            pair.lastUse = std::max(pair.lastUse, *lastUse);
        } else {
            return std::nullopt;
        }
    }
    TrimWords(data);
    Trim(data.pairs, MaxPairs);
    for (const auto& entry : data.words)
        data.step = std::max(data.step, entry.second.lastUse);
    for (const auto& entry : data.pairs)
        data.step = std::max(data.step, entry.second.lastUse);
    return result;
}
