/*
 * Plays a writer through held-out sentences and adds up what the writing costs in selections and,
 * when scanning, in highlight steps and presses. Write begins every sentence with an empty text
 * and hands its words to WriteWord, which selects boxes until the word and its blank are written
 * or the sentence is finished from the history. Each selection changes the text, is paid for
 * through Pay and is then passed to Changed, so that with learning the predictor has observed the
 * current text before it is asked again.
 */
#include "bench_prediction_writer.h"

#include "prediction/sentencecompletion.h"
#include "text/selectrule.h"

namespace {
// As many texts as the program's history keeps.
constexpr qsizetype HistoryLimit = 50;
} // namespace

SimulatedWriter::SimulatedWriter(std::shared_ptr<const BaseModel> base, Setup setup)
    : m_setup(std::move(setup))
    , m_predictor(std::make_unique<Predictor>()) {
    m_predictor->SetWeights(m_setup.weights);
    m_predictor->SetBase(std::move(base));
    m_predictor->SetLearning(m_setup.learning);
}

SimulatedWriter::~SimulatedWriter() = default;

void SimulatedWriter::Changed(const QString& text) {
    if (m_setup.learning)
        m_predictor->Observe(text);
}

void SimulatedWriter::Pay(const ScanCosts::Selection& selection, Costs& costs) const {
    costs.keys += 1;
    if (!m_setup.scanning)
        return;
    costs.rowSteps += selection.RowSteps();
    costs.boxSteps += selection.BoxSteps();
    costs.presses += ScanCosts::Selection::Presses;
}

// The costs start from zero on each call, but the predictor and the history stay, so a second call
// goes on with what the first one left.
SimulatedWriter::Costs SimulatedWriter::Write(const HeldOutText& text) {
    Costs costs;
    for (const QStringList& sentence : text.Sentences()) {
        QString output;
        Changed(output);
        for (qsizetype i = 0; i < sentence.size(); ++i) {
            if (!WriteWord(sentence, i, output, costs))
                break;
        }
        if (m_setup.sentences) {
            const QString written = sentence.join(QLatin1Char(' '));
            // A sentence written again moves to the front instead of filling two places. One entry
            // at most is added per sentence, so dropping one keeps the limit.
            m_history.removeAll(written);
            m_history.prepend(written);
            if (m_history.size() > HistoryLimit)
                m_history.removeLast();
        }
    }
    return costs;
}

bool SimulatedWriter::WriteWord(const QStringList& sentence, qsizetype index, QString& text,
                                Costs& costs) {
    const QString& word = sentence[index];
    const ScanCosts& board = m_setup.board;
    const bool letterRow = m_setup.scanning && m_setup.count > 0 && board.LetterBoxes() > 0;
    const auto letterCost = [&](QChar letter) {
        return board.Letter(letter).value_or(ScanCosts::Selection{}).Steps();
    };
    // What spelling the rest of the word and the blank costs from `typed` letters on, by the
    // board's letters.
    const auto spellingOn = [&](qsizetype typed) {
        if (!m_setup.scanning)
            return qint64(word.size() - typed + 1);
        qint64 steps = board.Space().Steps();
        for (qsizetype i = typed; i < word.size(); ++i)
            steps += letterCost(word[i]);
        return steps;
    };
    const auto take = [&](qsizetype typed, const QString& output,
                          const ScanCosts::Selection& selection) {
        // The whole word replaces the letters spelt so far: with `typed` at 2 the last two
        // characters go first, which counts on one character per letter.
        text.chop(typed);
        text = TextAfterSelect(text, SelectedKind::Output, output);
        Pay(selection, costs);
        Changed(text);
    };

    ++costs.words;
    // The loop needs no bound: once `typed` reaches the word's length every path returns, so
    // word[typed] further down stays in range.
    for (qsizetype typed = 0;; ++typed) {
        const qint64 spelling = spellingOn(typed);
        int wordBoxes = m_setup.count;
        int firstWordBox = 0;
        if (m_setup.count > 0 && m_setup.sentences) {
            if (const auto completion = SentenceCompletion::Find(text, m_history)) {
                // The completion fills box 0 even when it is not the sentence wanted: with a count
                // of 3, two words are asked for and stand in boxes 1 and 2; with a count of 1,
                // none.
                wordBoxes -= 1;
                firstWordBox = 1;
                const QString wanted = sentence.join(QLatin1Char(' '));
                if (completion->sentence.compare(wanted, Qt::CaseInsensitive) == 0) {
                    text = TextAfterSelect(text, SelectedKind::Word, completion->rest);
                    Pay(board.Suggestion(0), costs);
                    Changed(text);
                    ++costs.sentencesTaken;
                    // The current word is counted already: a sentence of six words taken at index
                    // 2 adds 6 - 2 - 1 = 3.
                    costs.words += sentence.size() - index - 1;
                    return false;
                }
            }
        }
        if (wordBoxes > 0) {
            const QStringList suggestions = m_predictor->Predict(text, wordBoxes);
            for (int i = 0; i < suggestions.size(); ++i) {
                if (suggestions[i].toLower() != word)
                    continue;
                const ScanCosts::Selection box = board.Suggestion(firstWordBox + i);
                // At equal cost spelling goes on. After the last letter `spelling` is the blank
                // alone, and a cheaper box still wins.
                if (!m_setup.scanning || box.Steps() < spelling) {
                    take(typed, ItemOutput(suggestions[i], true), box);
                    ++costs.taken;
                    return true;
                }
                break;
            }
        }
        if (m_setup.scanning && typed == 0) {
            if (const auto item = board.Word(word); item && item->Steps() < spelling) {
                take(0, board.WordOutput(word), *item);
                return true;
            }
        }
        if (typed == word.size()) {
            text = TextAfterSelect(text, SelectedKind::Space, {});
            Pay(board.Space(), costs);
            Changed(text);
            return true;
        }
        ScanCosts::Selection letter = board.Letter(word[typed]).value_or(ScanCosts::Selection{});
        if (letterRow) {
            const QString letters = m_predictor->NextLetters(text, board.LetterBoxes());
            const qsizetype box = letters.indexOf(word[typed]);
            // The position in `letters` is also the number of the box; -1 means the row does not
            // show the letter.
            if (box >= 0 && board.LetterRowBox(int(box)).Steps() < letter.Steps()) {
                letter = board.LetterRowBox(int(box));
                ++costs.letterRowTaken;
            }
        }
        text = TextAfterSelect(text, SelectedKind::Output, board.LetterText(word[typed]));
        Pay(letter, costs);
        Changed(text);
    }
}
