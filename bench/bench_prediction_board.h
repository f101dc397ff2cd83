#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A board as one-switch row-item scanning reaches it: the highlight starts on the control row
// and steps down row by row; a press enters the highlighted row, the highlight steps over its
// items, the next press selects, and scanning starts again at the top. Selecting item j of the
// row shown at index i therefore costs i + j steps and 2 presses. The prediction row, when
// there is one, is shown at the place the settings give it and moves the board's rows under
// it one down.
class ScanCosts {
public:
    // The board of a settings file; no value when it has no board.
    [[nodiscard]] static std::optional<ScanCosts> Read(const QString& iniPath);

    // `predictionRow` 0: no prediction row; 1: right under the control row; n: under the
    // board's (n-1)-th row; past the last row: at the end.
    explicit ScanCosts(int predictionRow = 0);
    [[nodiscard]] ScanCosts WithPredictionRow(int predictionRow) const;

    // One item: its text, output and place. Rows are the board's own, from 1.
    void AddItem(int row, int item, const QString& text, bool spaceFlag);

    // Steps and presses for the control row's "_".
    [[nodiscard]] int Space() const;
    // For the single letter item that writes `letter` (any case); no value when none does.
    [[nodiscard]] std::optional<int> Letter(QChar letter) const;
    // The text of that item.
    [[nodiscard]] QString LetterText(QChar letter) const;
    // For a word item with the space flag that writes `word` (any case), no value when none.
    [[nodiscard]] std::optional<int> Word(const QString& word) const;
    [[nodiscard]] QString WordOutput(const QString& word) const;
    // For the suggestion at `index` of the prediction row.
    [[nodiscard]] int Suggestion(int index) const;

    [[nodiscard]] int PredictionRow() const { return m_predictionRow; }

private:
    struct Place {
        int row = 0; // the board's own row, from 1
        int item = 0;
        QString output;
    };
    [[nodiscard]] int ShownRow(int boardRow) const;
    [[nodiscard]] int Cost(const Place& place) const;

    int m_predictionRow = 0;
    int m_rows = 0;
    QHash<QChar, Place> m_letters; // by lower-case letter
    QHash<QString, Place> m_words; // by lower-case word
};
