#pragma once

#include "bench_prediction_board.h"
#include "bench_prediction_text.h"
#include "prediction/basemodel.h"
#include "prediction/predictor.h"

#include <memory>

// A writer who writes the held-out text word by word, each sentence as a new text, and counts
// what it costs: keys (selections of a letter, a blank or a suggestion) or, when scanning,
// highlight steps and presses. Without prediction every word is spelt and followed by a
// blank. With it the writer looks at the suggestions before each selection and takes the word
// wanted as soon as it is shown; when scanning, only if that is cheaper than spelling the rest
// and the blank (and a word of the board's word rows is used the same way, with and without
// prediction).
class SimulatedWriter {
public:
    struct Setup {
        int count = 0; // suggestions shown; 0 writes without prediction
        bool learning = false;
        bool scanning = false;
        ScanCosts board;
        PredictionWeights weights;
    };
    struct Costs {
        qint64 keys = 0;  // selections
        qint64 steps = 0; // highlight steps and presses, when scanning
        qint64 words = 0;
        qint64 taken = 0; // words taken from the suggestions
    };

    SimulatedWriter(std::shared_ptr<const BaseModel> base, Setup setup);
    ~SimulatedWriter();

    [[nodiscard]] Costs Write(const HeldOutText& text);

private:
    void WriteWord(const QString& word, QString& text, Costs& costs);
    void Changed(const QString& text);

    Setup m_setup;
    std::unique_ptr<Predictor> m_predictor;
};
