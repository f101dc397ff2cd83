#pragma once

#include "platform/desktop/wincolors.h"
#include "settings/boarddefinition.h"

#include <QColor>
#include <QDialog>
#include <array>

class ColorDigitBox;
class ColorPanel;
class OuterBounds;
class QCheckBox;
class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

// The window "Tafel konfigurieren" in which the user edits the board definition: 13 row slots
// (row text, colour digit, space flag) and the nine-colour palette. It holds the definition for
// the whole run; its controls are the definition's editors, and every change made in them is in
// Definition() at once. It applies the definition to the board through the main window and
// saves it after asking.
class TSetupForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int SlotCount = BoardDefinition::SlotCount;
    static constexpr int PaletteSize = BoardDefinition::PaletteSize;

    // Creates the window and loads the definition from the settings file in form1's IniDir.
    explicit TSetupForm(TForm1& form1, QWidget* parent = nullptr);
    ~TSetupForm() override;

    [[nodiscard]] const BoardDefinition& Definition() const { return m_definition; }
    [[nodiscard]] qint32 RowCount() const { return m_definition.RowCount; }
    [[nodiscard]] WinColor Palette(int k) const { return m_definition.Entry(k); }
    [[nodiscard]] WinColor ActiveColor() const { return Palette(PaletteSize); }

    // Puts a whole definition into the window's controls.
    void SetDefinition(const BoardDefinition& definition);
    // Palette entry k and the background of panel k, together.
    void SetPalette(int k, WinColor color);

    void FormCreate();
    void LoadBoard();
    void SaveBoard();
    void BitBtn2Click();
    void BitBtn3Click();
    void Edit1KeyPress(QChar& key);
    void C1Click(ColorPanel* sender);

    std::array<ColorPanel*, PaletteSize + 1> ColorPanels{}; // 1 to 9
    std::array<QLineEdit*, SlotCount + 1> TextEdits{};      // 1 to 13
    std::array<ColorDigitBox*, SlotCount + 1> ColorEdits{}; // 1 to 13
    std::array<QCheckBox*, SlotCount + 1> SpaceChecks{};    // 1 to 13

    QGroupBox* GBColor;
    QGroupBox* GBText;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QColorDialog* CD = nullptr; // made when a colour is first chosen

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void CreateRowSlot(int n);
    void ApplyDesignedBounds();
    void AlignGroupBoxes();
    void ShowRows();
    void CountRows();

    TForm1& m_form1;
    OuterBounds* m_outerBounds = nullptr;
    BoardDefinition m_definition;
    QColor m_lastChosen = Qt::black;
};
