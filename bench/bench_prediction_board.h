#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A board as one-switch row-item scanning reaches it: the highlight starts on the control row
// and steps down row by row; a press enters the highlighted row, the highlight steps over its
// boxes from the first, the next press selects, and scanning starts again at the top.
// Selecting box j of the row shown at index i (the control row is 0) therefore shows i + 1 row
// highlights and j + 1 box highlights, each a step, and takes 2 presses. The prediction row,
// when there is one, is shown at the place the settings give it, the letter row right under
// it; both move the board's rows under them down.
class ScanCosts {
public:
    // What one selection costs.
    struct Selection {
        int row = 0; // the row's index as shown, the control row 0
        int box = 0; // the box's index in it
        [[nodiscard]] int RowSteps() const { return row + 1; }
        [[nodiscard]] int BoxSteps() const { return box + 1; }
        [[nodiscard]] int Steps() const { return RowSteps() + BoxSteps(); }
        static constexpr int Presses = 2;
    };

    // The board of a settings file; no value when it has no board.
    [[nodiscard]] static std::optional<ScanCosts> Read(const QString& iniPath);

    // `predictionRow` 0: no prediction row; 1: right under the control row; n: under the
    // board's (n-1)-th row; past the last row: at the end. `letterBoxes` 0: no letter row.
    explicit ScanCosts(int predictionRow = 0, int letterBoxes = 0);
    [[nodiscard]] ScanCosts WithPredictionRow(int predictionRow, int letterBoxes = 0) const;

    // One item: its text, output and place. Rows are the board's own, from 1.
    void AddItem(int row, int item, const QString& text, bool spaceFlag);

    // The control row's "_".
    [[nodiscard]] Selection Space() const;
    // The single letter item that writes `letter` (any case); no value when none does.
    [[nodiscard]] std::optional<Selection> Letter(QChar letter) const;
    // The text of that item.
    [[nodiscard]] QString LetterText(QChar letter) const;
    // A word item with the space flag that writes `word` (any case), no value when none.
    [[nodiscard]] std::optional<Selection> Word(const QString& word) const;
    [[nodiscard]] QString WordOutput(const QString& word) const;
    // The suggestion at `index` of the prediction row.
    [[nodiscard]] Selection Suggestion(int index) const;
    // The letter at `index` of the letter row.
    [[nodiscard]] Selection LetterRowBox(int index) const;

    [[nodiscard]] int PredictionRow() const { return m_predictionRow; }
    [[nodiscard]] int LetterBoxes() const { return m_predictionRow > 0 ? m_letterBoxes : 0; }

private:
    struct Place {
        int row = 0; // the board's own row, from 1
        int item = 0;
        QString output;
    };
    [[nodiscard]] int PredictionIndex() const;
    [[nodiscard]] int ShownRow(int boardRow) const;
    [[nodiscard]] Selection Cost(const Place& place) const;

    int m_predictionRow = 0;
    int m_letterBoxes = 0;
    int m_rows = 0;
    QHash<QChar, Place> m_letters; // by lower-case letter
    QHash<QString, Place> m_words; // by lower-case word
};
