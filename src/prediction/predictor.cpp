/*
 * Suggests whole words and next letters for the text written so far, and learns from that text.
 * Predict and NextLetters split off the unfinished prefix and the previous word, fold both, and
 * weigh the base data and the user's own words with the same formulas. Predict collects candidates
 * from each source, completes their scores and ranks them; NextLetters instead sums the weights of
 * all fitting words by their next letter. Observe compares the text with the words it saw last
 * time and passes the new ones to the user's words, which later predictions draw on.
 */
#include "prediction/predictor.h"

#include "prediction/basemodeldata.h"
#include "prediction/bestscores.h"
#include "prediction/userwordsdata.h"
#include "prediction/wordcontext.h"
#include "prediction/wordtext.h"

#include <algorithm>
#include <vector>

namespace {

// Each source of words offers more than asked for, so that a word that is second best in two
// sources is not lost to one that is best in one alone.
[[nodiscard]] std::size_t Spare(int count) {
    // For 5 wanted words each source keeps 18.
    return std::size_t(count) * 2 + 8;
}

// `baseId` stays -1 for a word the base data lacks. `score` holds only the base share at first;
// Predict adds the user's share.
struct Candidate {
    QString folded;
    int baseId = -1;
    double score = 0;
};

// The scores of words in the context of one prediction.
struct Scoring {
    // Keeps references only, so the weights and the user's tables must outlive it and stay
    // unchanged while it is used.
    Scoring(const PredictionWeights& weights, const UserWords::Data& user)
        : weights(weights)
        , user(user) {}

    const PredictionWeights& weights;
    const UserWords::Data& user;
    QString prefix;   // folded
    QString previous; // folded; empty at the start of a sentence

    const BaseModel::Data* base = nullptr; // none until the base data is there
    int previousId = -1;                   // of the previous word in the base data
    // The base pairs after the previous word whose second word begins with the prefix, as
    // (second word, count) by word id.
    std::vector<std::pair<quint32, quint32>> next;
    const UserWords::Data::Word* previousWord = nullptr; // among the user's words

    // With the default weights a word used just now gets the factor 4, one last used 200 learned
    // words ago 2.5, and after 600 words 1.75.
    [[nodiscard]] double Recency(quint64 lastUse) const {
        // The minimum keeps the unsigned subtraction from wrapping if `lastUse` should be ahead of
        // `step`.
        const double age = double(user.step - std::min(user.step, lastUse));
        // A span of 0 would divide 0 by 0 at age 0, so the boost then goes to the very latest use
        // alone.
        if (weights.recentSpan <= 0)
            return 1.0 + (age == 0 ? weights.recentBoost : 0.0);
        return 1.0 + weights.recentBoost * weights.recentSpan / (weights.recentSpan + age);
    }

    // Needs `base`, and `next` and `previousId` as AddBaseCandidates leaves them. With the default
    // weights, a word counted 200 times in 10000 that makes up 30 of the previous word's 100 gets
    // 0.25 * 0.02 + 0.45 * 0.3 = 0.14.
    [[nodiscard]] double BaseScore(int id) const {
        double score = weights.baseWord * double(base->count[id]) / double(base->totalCount);
        // Pair counts are positive, so (id, 0) sorts just before the entry of that id and the
        // search lands on it. A non-empty `next` also means that `previousId` is valid.
        const auto found =
            std::lower_bound(next.begin(), next.end(), std::make_pair(quint32(id), quint32(0)));
        if (found != next.end() && found->first == quint32(id))
            score += weights.baseNext * double(found->second) / double(base->pairTotal[previousId]);
        return score;
    }
    [[nodiscard]] bool Follows(int id) const {
        // Compares ids alone; with the counts included, (id, 0) would never equal a stored entry.
        return std::binary_search(next.begin(), next.end(), std::make_pair(quint32(id), quint32(0)),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The divisor is at least 1, so an empty word store does not divide by zero.
    [[nodiscard]] double UserWordScore(const UserWords::Data::Word& word) const {
        return weights.userWord * double(word.count) /
               double(std::max<quint64>(1, user.totalCount)) * Recency(word.lastUse);
    }
    // The previous word may have been forgotten while its pair remains. Taking the larger of the
    // two counts then gives a share of 1 instead of a division by zero; normally a pair used 4
    // times after a word used 8 times gives 0.5.
    [[nodiscard]] double UserPairScore(const UserWords::Data::Pair& pair) const {
        const quint32 total = std::max(pair.count, previousWord ? previousWord->count : 0);
        return weights.userNext * double(pair.count) / double(total) * Recency(pair.lastUse);
    }
    [[nodiscard]] double UserScore(const QString& folded) const {
        double score = 0;
        if (const auto* word = user.FindWord(folded))
            score += UserWordScore(*word);
        // At the start of a sentence there is no previous word, so only the word's own use counts.
        if (!previous.isEmpty()) {
            if (const auto* pair = user.FindPair(previous, folded))
                score += UserPairScore(*pair);
        }
        return score;
    }
};

// The best words of the base data: those that follow the previous word and the most frequent
// ones, offensive words left out.
void AddBaseCandidates(Scoring& scoring, std::size_t spare, std::vector<Candidate>& candidates) {
    const BaseModel::Data& base = *scoring.base;
    // Ids follow the folded order, so "begins with the prefix" becomes a comparison with two
    // numbers for the rest of this function.
    const auto [begin, end] =
        scoring.prefix.isEmpty() ? std::pair(0, base.Size()) : base.PrefixRange(scoring.prefix);
    // The finished word is not worth offering to someone who has just written it. If it is listed,
    // it stands first in its range.
    const int itself = begin < end && base.Folded(begin) == scoring.prefix ? begin : -1;
    scoring.previousId = scoring.previous.isEmpty() ? -1 : base.Find(scoring.previous);
    if (scoring.previousId >= 0) {
        // Offensive words go into `next` as well: they are not offered from here, but
        // AddUserCandidates may still need their score.
        for (quint32 p = base.pairStart[scoring.previousId];
             p < base.pairStart[scoring.previousId + 1]; ++p) {
            const int second = int(base.pairSecond[p]);
            if (second >= begin && second < end)
                scoring.next.emplace_back(quint32(second), base.pairCount[p]);
        }
        // The pairs arrive by falling count; BaseScore and Follows search by id and need this
        // order before the first call.
        std::sort(scoring.next.begin(), scoring.next.end());
    }

    // Words that follow the previous one are scored one by one. All others have only the frequency
    // part, so their order by count is their order by score, and the top few by count are enough.
    BestScores<int> best(spare);
    const auto offer = [&](int id) {
        if (id != itself && !base.offensive[id])
            best.Add(scoring.BaseScore(id), id);
    };
    for (const auto& [id, count] : scoring.next)
        offer(int(id));
    // The most frequent words that do not follow: cheap to find by count alone.
    if (scoring.prefix.isEmpty()) {
        for (const quint32 id : base.mostFrequent) {
            if (!scoring.Follows(int(id)))
                offer(int(id));
        }
    } else {
        BestScores<int> frequent(spare);
        for (int id = begin; id < end; ++id) {
            const double count = double(base.count[id]);
            // The cheap test comes first, so that most words of a large range are rejected before
            // the binary search in Follows.
            if (frequent.Admits(count) && id != itself && !base.offensive[id] &&
                !scoring.Follows(id))
                frequent.Add(count, id);
        }
        for (const auto& [count, id] : frequent.Entries())
            offer(id);
    }
    for (const auto& [score, id] : best.Entries())
        candidates.push_back({base.Folded(id).toString(), id, score});
}

// The best of the user's words: the most used lately and those the user wrote after the
// previous word. Offensive words of the base data among them are offered too: the user wrote
// them.
void AddUserCandidates(const Scoring& scoring, std::size_t spare,
                       std::vector<Candidate>& candidates) {
    const UserWords::Data& user = scoring.user;
    const QString& prefix = scoring.prefix;
    // In a run of words beginning with the prefix, only the first can be the prefix itself.
    const auto [wordsBegin, wordsEnd] = user.WordRange(prefix);
    BestScores<const QString*> best(spare);
    for (qsizetype i = wordsBegin; i < wordsEnd; ++i) {
        const double score = scoring.UserWordScore(user.words[i]);
        if (best.Admits(score) && (i != wordsBegin || user.words[i].folded != prefix))
            best.Add(score, &user.words[i].folded);
    }
    // Kept apart from the list above, so that words that fit the previous one are not crowded out
    // by words the user writes often.
    BestScores<const QString*> bestAfter(spare);
    if (!scoring.previous.isEmpty()) {
        const auto [pairsBegin, pairsEnd] = user.PairRange(scoring.previous, prefix);
        for (qsizetype i = pairsBegin; i < pairsEnd; ++i) {
            const double score = scoring.UserPairScore(user.pairs[i]);
            if (bestAfter.Admits(score) &&
                (i != pairsBegin || user.pairs[i].secondFolded != prefix))
                bestAfter.Add(score, &user.pairs[i].secondFolded);
        }
    }
    // A word already offered by the base data is not added twice; its user share reaches it in
    // Predict. A new one takes its base share here, so that every candidate arrives with the same
    // part of its score done.
    const auto add = [&](const QString& folded) {
        const bool known = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const Candidate& c) { return c.folded == folded; });
        if (known)
            return;
        const int baseId = scoring.base ? scoring.base->Find(folded) : -1;
        candidates.push_back({folded, baseId, baseId >= 0 ? scoring.BaseScore(baseId) : 0.0});
    };
    for (const auto& entry : best.Entries())
        add(*entry.second);
    for (const auto& entry : bestAfter.Entries())
        add(*entry.second);
}

} // namespace

Predictor::Predictor() = default;
Predictor::~Predictor() = default;

// Without a base model, predictions come from the user's words alone.
void Predictor::SetBase(std::shared_ptr<const BaseModel> base) {
    m_base = std::move(base);
}

void Predictor::SetUserWords(UserWords words) {
    m_user = std::move(words);
}

QStringList Predictor::Predict(const QString& outputText, int count) const {
    const WordContext context = WordContext::Of(outputText);
    // Text at the end that cannot begin a word gives no suggestions.
    if (count <= 0 || !WordText::IsWordPrefix(context.prefix))
        return {};
    Scoring scoring(m_weights, m_user.Tables());
    scoring.prefix = WordText::Fold(context.prefix);
    if (!context.previous.isEmpty())
        scoring.previous = WordText::Fold(context.previous);
    // UserPairScore divides by this word's count, so it must be looked up before any candidate is
    // scored.
    if (!scoring.previous.isEmpty())
        scoring.previousWord = scoring.user.FindWord(scoring.previous);
    if (m_base && m_base->WordCount() > 0)
        scoring.base = &m_base->Tables();

    const std::size_t spare = Spare(count);
    std::vector<Candidate> candidates;
    // The base data must go first: it fills `next` and `previousId`, which AddUserCandidates needs
    // for the base scores of its own words.
    if (scoring.base)
        AddBaseCandidates(scoring, spare, candidates);
    AddUserCandidates(scoring, spare, candidates);
    // Added once for every candidate, whichever source it came from, so a word known to both is
    // ranked by the sum.
    for (Candidate& candidate : candidates)
        candidate.score += scoring.UserScore(candidate.folded);
    // Equal scores go by folded form, which keeps the suggestions from swapping places between
    // calls.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.folded < b.folded;
    });

    QStringList words;
    for (const Candidate& candidate : candidates) {
        QString word;
        // The base spelling wins over the user's. A candidate without a base id came from the
        // user's words or pairs, so one of the two lookups below finds it.
        if (candidate.baseId >= 0) {
            word = scoring.base->Display(candidate.baseId).toString();
        } else if (const auto* learned = scoring.user.FindWord(candidate.folded)) {
            word = learned->written;
        } else {
            // Only its pair is left of a word forgotten for want of room.
            word = scoring.user.FindPair(scoring.previous, candidate.folded)->second;
        }
        if (context.sentenceStart)
            word = WordText::Capitalised(word);
        // Checked in the final spelling, so a repeat does not use up one of the `count` places.
        if (!words.contains(word))
            words.append(word);
        if (words.size() == count)
            break;
    }
    return words;
}

QString Predictor::NextLetters(const QString& outputText, int count) const {
    const WordContext context = WordContext::Of(outputText);
    if (count <= 0 || !WordText::IsWordPrefix(context.prefix))
        return {};
    Scoring scoring(m_weights, m_user.Tables());
    scoring.prefix = WordText::Fold(context.prefix);
    if (!context.previous.isEmpty())
        scoring.previous = WordText::Fold(context.previous);
    if (!scoring.previous.isEmpty())
        scoring.previousWord = scoring.user.FindWord(scoring.previous);
    // Indexes folded words, so it has to be the length of the folded prefix, not of the text as
    // written.
    const qsizetype at = scoring.prefix.size();

    // Letters are few: a small table by letter, searched in place.
    std::vector<std::pair<char16_t, double>> weights;
    const auto addLetter = [&](QChar letter, double weight) {
        if (!letter.isLetter() || weight <= 0)
            return;
        const auto found =
            std::find_if(weights.begin(), weights.end(),
                         [letter](const auto& entry) { return entry.first == letter.unicode(); });
        if (found != weights.end())
            found->second += weight;
        else
            weights.emplace_back(letter.unicode(), weight);
    };
    const auto add = [&](QStringView folded, double weight) {
        // The word that equals the prefix has no next letter and adds nothing.
        if (folded.size() > at)
            addLetter(folded[at], weight);
    };

    if (m_base && m_base->WordCount() > 0) {
        const BaseModel::Data& base = m_base->Tables();
        const auto [begin, end] =
            scoring.prefix.isEmpty() ? std::pair(0, base.Size()) : base.PrefixRange(scoring.prefix);
        // The words by their frequency: each word's letter after the prefix, summed; summed
        // beforehand for the shortest prefixes.
        const double perCount = m_weights.baseWord / double(std::max<quint64>(1, base.totalCount));
        const auto summed = base.nextLetterCounts.constFind(scoring.prefix);
        // The stored sums cover prefixes of up to one letter; for longer ones the range is walked.
        // Both leave out offensive words and use the same factor, so the weights are comparable.
        if (summed != base.nextLetterCounts.cend()) {
            for (const auto& [letter, total] : *summed)
                addLetter(QChar(letter), perCount * double(total));
        } else {
            for (int id = begin; id < end; ++id) {
                if (!base.offensive[id])
                    add(base.Folded(id), perCount * double(base.count[id]));
            }
        }
        const int previousId = scoring.previous.isEmpty() ? -1 : base.Find(scoring.previous);
        if (previousId >= 0) {
            const double perPair = m_weights.baseNext / double(base.pairTotal[previousId]);
            for (quint32 p = base.pairStart[previousId]; p < base.pairStart[previousId + 1]; ++p) {
                const int second = int(base.pairSecond[p]);
                // The range test replaces comparing prefixes. A word that follows the previous one
                // adds to its letter here on top of its frequency share above.
                if (second >= begin && second < end && !base.offensive[second])
                    add(base.Folded(second), perPair * double(base.pairCount[p]));
            }
        }
    }
    const UserWords::Data& user = scoring.user;
    const auto [wordsBegin, wordsEnd] = user.WordRange(scoring.prefix);
    // Offensive words are not filtered here, since the user has written them.
    for (qsizetype i = wordsBegin; i < wordsEnd; ++i)
        add(user.words[i].folded, scoring.UserWordScore(user.words[i]));
    if (!scoring.previous.isEmpty()) {
        const auto [pairsBegin, pairsEnd] = user.PairRange(scoring.previous, scoring.prefix);
        for (qsizetype i = pairsBegin; i < pairsEnd; ++i)
            add(user.pairs[i].secondFolded, scoring.UserPairScore(user.pairs[i]));
    }

    // Heaviest first, equal weights by character code.
    std::stable_sort(weights.begin(), weights.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QString letters;
    for (const auto& [letter, weight] : weights) {
        if (letters.size() == count)
            break;
        letters += QChar(letter);
    }
    return letters;
}

bool Predictor::Observe(const QString& outputText) {
    const QList<WordText::Token> tokens = WordText::Split(outputText);
    QStringList confirmed;
    std::vector<qsizetype> tokenOf; // the token of each confirmed word
    // The last token may still be growing, so a word counts as confirmed only once another token
    // comes after it.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (WordText::HasLetter(tokens[i].word)) {
            confirmed.append(tokens[i].word.toString());
            tokenOf.push_back(i);
        }
    }
    // Only words beyond the common beginning are new. After "ich gehe", a confirmed "ich gehe
    // nach" teaches "nach" alone, but a change to "ich laufe nach" teaches "laufe" and "nach".
    qsizetype same = 0;
    while (same < confirmed.size() && same < m_confirmed.size() &&
           confirmed[same] == m_confirmed[same])
        ++same;

    bool learned = false;
    for (qsizetype i = same; m_learning && i < confirmed.size(); ++i) {
        const WordText::Token& token = tokens[tokenOf[size_t(i)]];
        QString word = confirmed[i];
        if (!WordText::IsWord(word))
            continue; // a control character in it, say: nothing to learn
        QString previous;
        // The capital here may come only from the position, so a known spelling replaces the
        // written one, the base data's before the user's. An unknown word is learned as written,
        // and `previous` stays empty.
        if (token.sentenceStart) {
            const QString folded = WordText::Fold(word);
            const int baseId = m_base ? m_base->Tables().Find(folded) : -1;
            if (baseId >= 0)
                word = m_base->Tables().Display(baseId).toString();
            else if (const auto* known = m_user.Tables().FindWord(folded))
                word = known->written;
        } else if (tokenOf[size_t(i)] > 0) {
            // A number or a mark before the word is no word it follows.
            const QStringView before = tokens[tokenOf[size_t(i)] - 1].word;
            if (WordText::HasLetter(before))
                previous = before.toString();
        }
        m_user.Learn(word, previous);
        learned = true;
    }
    // Stored even while learning is off, so that words written during that time are not learned
    // when it is turned on again.
    m_confirmed = confirmed;
    return learned;
}

// The confirmed words stay, so text that is still standing is not learned again at the next
// Observe.
void Predictor::ForgetLearned() {
    m_user.Clear();
}
