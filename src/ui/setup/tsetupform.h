#pragma once

#include "platform/desktop/wincolors.h"
#include "settings/boarddefinition.h"
#include "ui/setup/setupwindow.h"

#include <QColor>
#include <array>
#include <functional>

class ColorDigitBox;
class ColorPanel;
class QCheckBox;
class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window "Tafel konfigurieren" in which the user edits the board definition: 13 row slots
// (row text, colour digit, space flag) and the nine-colour palette. It holds the definition for
// the whole run; its controls, once made, are the definition's editors, and every change made in
// them is in Definition() at once and handed on by DefinitionChanged: the board is built from
// it, cancelled edits included. "Anwenden" has the board built anew; OK saves the definition after
// asking.
class TSetupForm : public SetupWindow {
    Q_OBJECT
public:
    static constexpr int SlotCount = BoardDefinition::SlotCount;
    static constexpr int PaletteSize = BoardDefinition::PaletteSize;

    // Creates the window and loads the definition from the settings file. applyBoard builds
    // the board anew from the definition ("Anwenden").
    TSetupForm(SettingsPath iniFileName, std::function<void()> applyBoard,
               QWidget* parent = nullptr);
    ~TSetupForm() override;

    // Makes the row slots before the window is first shown.
    void setVisible(bool visible) override;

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

    // The controls of one kind of the row slots, 1 to 13. The slots are made when the window is
    // first shown or a slot's control is first asked for: a start has the definition as a value,
    // and most starts never open the window.
    template <typename Control> class RowSlots {
    public:
        explicit RowSlots(TSetupForm* form)
            : m_form(form) {}
        Control* operator[](int n) const {
            m_form->CreateRowSlots();
            return m_controls[std::size_t(n)];
        }

    private:
        friend class TSetupForm;
        TSetupForm* m_form;
        std::array<Control*, SlotCount + 1> m_controls{};
    };

    std::array<ColorPanel*, PaletteSize + 1> ColorPanels{}; // 1 to 9
    RowSlots<QLineEdit> TextEdits{this};
    RowSlots<ColorDigitBox> ColorEdits{this};
    RowSlots<QCheckBox> SpaceChecks{this};

    QGroupBox* GBColor;
    QGroupBox* GBText;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QColorDialog* CD = nullptr; // made when a colour is first chosen

signals:
    // The definition changed, by the user or by the window itself (a load, a row count).
    void DefinitionChanged(const BoardDefinition& definition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void CreateRowSlots();
    void CreateRowSlot(int n);
    void AlignGroupBoxes();
    void ShowRows();
    void CountRows();
    void Changed();

    SettingsPath m_iniFileName;
    std::function<void()> m_applyBoard;
    BoardDefinition m_definition;
    bool m_slotsCreated = false;
    QColor m_lastChosen = Qt::black;
};
