#include "bench_prediction_writer.h"

#include "text/selectrule.h"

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

SimulatedWriter::Costs SimulatedWriter::Write(const HeldOutText& text) {
    Costs costs;
    for (const QStringList& sentence : text.Sentences()) {
        QString output;
        Changed(output);
        for (const QString& word : sentence)
            WriteWord(word, output, costs);
    }
    return costs;
}

void SimulatedWriter::WriteWord(const QString& word, QString& text, Costs& costs) {
    const ScanCosts& board = m_setup.board;
    // What spelling the rest of the word and the blank costs from `typed` letters on.
    const auto spellingOn = [&](qsizetype typed) {
        if (!m_setup.scanning)
            return qint64(word.size() - typed + 1);
        qint64 steps = board.Space();
        for (qsizetype i = typed; i < word.size(); ++i)
            steps += board.Letter(word[i]).value_or(0);
        return steps;
    };
    const auto take = [&](qsizetype typed, const QString& output, int steps) {
        text.chop(typed);
        text = TextAfterSelect(text, SelectedKind::Output, output);
        costs.keys += 1;
        costs.steps += steps;
        Changed(text);
    };

    ++costs.words;
    for (qsizetype typed = 0;; ++typed) {
        const qint64 spelling = spellingOn(typed);
        if (m_setup.count > 0) {
            const QStringList suggestions = m_predictor->Predict(text, m_setup.count);
            for (int i = 0; i < suggestions.size(); ++i) {
                if (suggestions[i].toLower() != word)
                    continue;
                const int steps = m_setup.scanning ? board.Suggestion(i) : 1;
                if (steps < spelling) {
                    take(typed, ItemOutput(suggestions[i], true), steps);
                    ++costs.taken;
                    return;
                }
                break;
            }
        }
        if (m_setup.scanning && typed == 0) {
            if (const std::optional<int> steps = board.Word(word); steps && *steps < spelling) {
                take(0, board.WordOutput(word), *steps);
                return;
            }
        }
        if (typed == word.size()) {
            text = TextAfterSelect(text, SelectedKind::Space, {});
            costs.keys += 1;
            costs.steps += board.Space();
            Changed(text);
            return;
        }
        text = TextAfterSelect(text, SelectedKind::Output, board.LetterText(word[typed]));
        costs.keys += 1;
        costs.steps += board.Letter(word[typed]).value_or(0);
        Changed(text);
    }
}
