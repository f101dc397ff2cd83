#pragma once

#include "bench_prediction_board.h"
#include "bench_prediction_text.h"
#include "prediction/basemodel.h"
#include "prediction/predictor.h"

#include <QStringList>

#include <memory>

// A writer who writes the held-out text word by word, each sentence as a new text, and counts
// what it costs: keys (selections of a letter, a blank or a suggestion) or, when scanning,
// row steps, box steps and presses (see ScanCosts). Without prediction every word is spelt and
// followed by a blank. With it the writer looks at the rows before each selection, as they
// are after the last change of the text (a row does not change while it is scanned): takes
// the rest of the sentence when the prediction row offers it, the word wanted as soon as it is
// shown (when scanning, only if that is cheaper than spelling the rest and the blank, and a
// word of the board's word rows is used the same way, with and without prediction), and a
// letter from the letter row when it is there and cheaper than the board's.
class SimulatedWriter {
public:
    struct Setup {
        int count = 0; // boxes of the prediction row; 0 writes without prediction
        bool learning = false;
        bool scanning = false;
        ScanCosts board;
        PredictionWeights weights;
        // The sentences written before are kept as the history (most recent first, as many as
        // it holds) and the first box offers the rest of one the text begins.
        bool sentences = false;
    };
    struct Costs {
        qint64 keys = 0;     // selections
        qint64 rowSteps = 0; // when scanning: rows highlighted
        qint64 boxSteps = 0; // boxes highlighted
        qint64 presses = 0;
        qint64 words = 0;
        qint64 taken = 0;          // words taken from the suggestions
        qint64 letterRowTaken = 0; // letters taken from the letter row
        qint64 sentencesTaken = 0; // sentences finished from the history
        [[nodiscard]] qint64 Steps() const { return rowSteps + boxSteps; }
    };

    SimulatedWriter(std::shared_ptr<const BaseModel> base, Setup setup);
    ~SimulatedWriter();

    [[nodiscard]] Costs Write(const HeldOutText& text);

private:
    // False when the rest of the sentence was taken whole.
    bool WriteWord(const QStringList& sentence, qsizetype index, QString& text, Costs& costs);
    void Pay(const ScanCosts::Selection& selection, Costs& costs) const;
    void Changed(const QString& text);

    Setup m_setup;
    std::unique_ptr<Predictor> m_predictor;
    QStringList m_history;
};
