/*
 * Turns the board of a settings file into two tables, from letter and from word to the item that
 * writes it, and answers what a selection costs. Read fills them through AddItem, using the
 * board's own row numbers. The shift caused by a prediction or letter row is added only when a
 * cost is asked for, so WithPredictionRow can try another place on a copy without reading the file
 * again.
 */
#include "bench_prediction_board.h"

#include "settings/boarddefinition.h"
#include "settings/inifile.h"
#include "text/delimitedlist.h"
#include "text/selectrule.h"

#include <algorithm>

std::optional<ScanCosts> ScanCosts::Read(const QString& iniPath) {
    const IniFile ini(iniPath);
    const std::optional<BoardDefinition> board = ReadBoardDefinition(ini);
    if (!board)
        return std::nullopt;
    ScanCosts costs;
    for (int row = 1; row <= board->RowsInUse(); ++row) {
        const BoardRow& slot = board->Slot(row);
        const QStringList items = SplitDelimited(slot.Text, QLatin1Char(';'));
        for (int item = 0; item < items.size(); ++item)
            costs.AddItem(row, item, items[item], slot.Space);
    }
    return costs;
}

ScanCosts::ScanCosts(int predictionRow, int letterBoxes)
    : m_predictionRow(predictionRow)
    , m_letterBoxes(letterBoxes) {}

ScanCosts ScanCosts::WithPredictionRow(int predictionRow, int letterBoxes) const {
    ScanCosts costs = *this;
    costs.m_predictionRow = predictionRow;
    costs.m_letterBoxes = letterBoxes;
    return costs;
}

void ScanCosts::AddItem(int row, int item, const QString& text, bool spaceFlag) {
    // Tracks the highest row that holds an item; PredictionIndex needs it to find the end of the
    // board.
    m_rows = std::max(m_rows, row);
    const Place place{row, item, ItemOutput(text, spaceFlag)};
    // The first item that writes something is the one a writer uses.
    if (text.size() == 1 && text[0].isLetter() && !spaceFlag) {
        if (!m_letters.contains(text[0].toLower()))
            m_letters.insert(text[0].toLower(), place);
    } else if (spaceFlag && !m_words.contains(text.toLower())) {
        m_words.insert(text.toLower(), place);
    }
}

int ScanCosts::PredictionIndex() const {
    // A place past the end lands right after the last row: 99 on a board with 5 rows gives 6.
    return std::min(m_predictionRow, m_rows + 1);
}

int ScanCosts::ShownRow(int boardRow) const {
    if (m_predictionRow <= 0 || boardRow < PredictionIndex())
        return boardRow;
    // With the prediction row at 2 and 4 letter boxes, board row 1 stays at 1, suggestions show at
    // 2, letters at 3, and board row 2 moves to 4.
    return boardRow + 1 + (LetterBoxes() > 0 ? 1 : 0);
}

ScanCosts::Selection ScanCosts::Cost(const Place& place) const {
    return {ShownRow(place.row), place.item};
}

ScanCosts::Selection ScanCosts::Space() const {
    return {0, 0}; // the control row's first item, where scanning starts
}

std::optional<ScanCosts::Selection> ScanCosts::Letter(QChar letter) const {
    const auto found = m_letters.constFind(letter.toLower());
    if (found == m_letters.cend())
        return std::nullopt;
    return Cost(*found);
}

QString ScanCosts::LetterText(QChar letter) const {
    // An unknown letter gives an empty string, so check with Letter first.
    return m_letters.value(letter.toLower()).output;
}

std::optional<ScanCosts::Selection> ScanCosts::Word(const QString& word) const {
    const auto found = m_words.constFind(word.toLower());
    if (found == m_words.cend())
        return std::nullopt;
    return Cost(*found);
}

QString ScanCosts::WordOutput(const QString& word) const {
    return m_words.value(word.toLower()).output;
}

ScanCosts::Selection ScanCosts::Suggestion(int index) const {
    return {PredictionIndex(), index};
}

ScanCosts::Selection ScanCosts::LetterRowBox(int index) const {
    return {PredictionIndex() + 1, index};
}
