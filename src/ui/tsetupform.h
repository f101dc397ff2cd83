#pragma once

#include "platform/wincolors.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TForm1;

// The board definition and the window that edits it: 13 row slots (row text, colour digit,
// space flag) and the nine-colour palette whose ninth entry is the active colour. The window's
// controls are the definition's only store while the program runs.
class TSetupForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int SlotCount = 13;
    static constexpr int PaletteSize = 9;
    static const std::array<WinColor, PaletteSize + 1> DefaultPalette; // entries 1 to 9

    explicit TSetupForm(TForm1& form1, QWidget* parent = nullptr);

    qint32 RowCount = 0;
    std::array<QLineEdit*, SlotCount + 1> TextEdits{};   // 1 to 13
    std::array<QLineEdit*, SlotCount + 1> ColorEdits{};  // 1 to 13
    std::array<QCheckBox*, SlotCount + 1> SpaceChecks{}; // 1 to 13
    std::array<WinColor, PaletteSize + 1> Palette{};     // 1 to 9

    QGroupBox* GBText;

private:
    TForm1& m_form1;
};
