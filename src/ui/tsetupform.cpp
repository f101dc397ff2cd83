/*
 * Builds the board setup window: a group box with one line per slot, each made of a text field, a
 * colour digit field and a check box. The loop stores the controls in arrays under their slot
 * number, and the palette starts as a copy of the default one.
 */
#include "ui/tsetupform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

// Entry 0 is a filler because the entries count from 1, which makes 10 values for 9 colours.
const std::array<WinColor, TSetupForm::PaletteSize + 1> TSetupForm::DefaultPalette = {
    0,          clWindow,   clRed,      0x00F0CAA6, 0x00FFFF00,
    0x0000FFFF, 0x00C0DCC0, 0x00FF00FF, clSilver,   clLime,
};

TSetupForm::TSetupForm(TForm1& form1, QWidget* parent)
    : QDialog(parent)
    , m_form1(form1) {
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("Tafel konfigurieren"));
    move(312, 161);
    resize(366, 623);

    GBText = new QGroupBox(QStringLiteral("Textzeilen"), this);
    GBText->setObjectName(QStringLiteral("GBText"));
    GBText->setGeometry(0, 49, 366, 480);

    Palette = DefaultPalette;

    QFont slotFont = font();
    slotFont.setPointSize(10);
    slotFont.setBold(true);
    // Index 0 of the three control arrays stays null.
    for (int n = 1; n <= SlotCount; ++n) {
        // The lines are 32 pixels apart: slot 1 lies at 40 and slot 13 at 424, within the group's
        // height of 480.
        const int top = 32 * n + 8;
        auto* text = new QLineEdit(GBText);
        text->setObjectName(QStringLiteral("TextEdit%1").arg(n));
        text->setFont(slotFont);
        // The height hint depends on the font, so the font is set first.
        text->setGeometry(20, top, 240, text->sizeHint().height());
        TextEdits[n] = text;

        auto* digit = new QLineEdit(GBText);
        digit->setObjectName(QStringLiteral("ColorEdit%1").arg(n));
        digit->setFont(slotFont);
        digit->setGeometry(270, top, 26, digit->sizeHint().height());
        ColorEdits[n] = digit;

        auto* space = new QCheckBox(GBText);
        space->setObjectName(QStringLiteral("SpaceCheck%1").arg(n));
        space->move(306, top);
        SpaceChecks[n] = space;
    }
}
