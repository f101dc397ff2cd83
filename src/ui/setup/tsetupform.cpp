#include "ui/setup/tsetupform.h"

#include "settings/inifile.h"
#include "ui/widgets/colordigitbox.h"
#include "ui/widgets/colorpanel.h"
#include "ui/widgets/messageboxes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int DesignedLeft = 312;
constexpr int DesignedTop = 161;
constexpr int DesignedWidth = 366;
constexpr int DesignedHeight = 623;
constexpr int ColorBoxHeight = 49;
constexpr int TextBoxHeight = 480;

const QString MissingDefinitionMessage = QStringLiteral("Datei Zeigwort.Ini nicht gefunden.\n"
                                                        "Ini-Datei wiederherstellen oder\n"
                                                        "Tafelsetup durchführen und speichern");

constexpr int ButtonTop = 552;
// The most a line edit holds (QLineEdit's default maximum length): a longer text put into one
// is cut there.
constexpr int LineEditLimit = 32767;
} // namespace

TSetupForm::TSetupForm(SettingsPath iniFileName, std::function<void()> applyBoard, QWidget* parent)
    : SetupWindow(QStringLiteral("SetupForm"), QStringLiteral("Tafel konfigurieren"), parent)
    , m_iniFileName(std::move(iniFileName))
    , m_applyBoard(std::move(applyBoard)) {
    UseDesignedFont(QStringLiteral("Tahoma"));
    UseButtonFace();
    ApplyDesignedBounds(QRect(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight));
    CreateControls();
    FormCreate();
}

TSetupForm::~TSetupForm() = default;

void TSetupForm::CreateControls() {
    GBColor = new QGroupBox(QStringLiteral("Textfarben"), this);
    GBColor->setObjectName(QStringLiteral("GBColor"));
    for (int k = 1; k <= PaletteSize; ++k) {
        const bool active = k == PaletteSize;
        auto* panel = new ColorPanel(active ? QStringLiteral("Aktive Farbe") : QString::number(k),
                                     k, GBColor);
        panel->setObjectName(QStringLiteral("C%1").arg(k));
        panel->setGeometry(active ? 280 : 16 + 32 * (k - 1), 16, active ? 65 : 25, 25);
        connect(panel, &ColorPanel::clicked, this,
                [this, panel] { ReportErrors(this, [&] { C1Click(panel); }); });
    }

    GBText = new QGroupBox(QStringLiteral("Textzeilen"), this);
    GBText->setObjectName(QStringLiteral("GBText"));
    Label1 = MakeLabel(GBText, QStringLiteral("Label1"), QStringLiteral("Text"), {20, 16});
    Label2 = MakeLabel(GBText, QStringLiteral("Label2"), QStringLiteral("Farbe"), {264, 16});
    Label3 = MakeLabel(GBText, QStringLiteral("Label3"), QStringLiteral("Leerz."), {308, 16});

    BitBtn1 = MakeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Abbrechen"),
                         {20, ButtonTop, 75, 25});
    BitBtn3 = MakeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("Anwenden"),
                         {144, ButtonTop, 75, 25});
    BitBtn2 =
        MakeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("OK"), {264, ButtonTop, 75, 25});
    BitBtn2->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { ReportErrors(this, [this] { BitBtn3Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        setResult(QDialog::Accepted);
        ReportErrors(this, [this] { BitBtn2Click(); });
    });

    AlignGroupBoxes();
}

// Buttons with pictures, as the old window had them. Finding the pictures searches the icon
// theme, which costs more than the rest of the window: it waits until the window is first shown.
void TSetupForm::showEvent(QShowEvent* event) {
    if (BitBtn1->icon().isNull()) {
        BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    }
    SetupWindow::showEvent(event);
}

void TSetupForm::resizeEvent(QResizeEvent* event) {
    SetupWindow::resizeEvent(event);
    AlignGroupBoxes();
}

// Both group boxes take the full width at the top of the client area, one below the other.
void TSetupForm::AlignGroupBoxes() {
    GBColor->setGeometry(0, 0, width(), ColorBoxHeight);
    GBText->setGeometry(0, ColorBoxHeight, width(), TextBoxHeight);
}

// The row slots are made later (CreateRowSlots), in the same order and with the same contents
// as here: until then the definition alone holds the rows.
void TSetupForm::FormCreate() {
    for (int k = 1; k <= PaletteSize; ++k)
        ColorPanels[k] = GBColor->findChild<ColorPanel*>(QStringLiteral("C%1").arg(k));
    for (int k = 1; k <= PaletteSize; ++k)
        SetPalette(k, BoardDefinition::DefaultEntry(k));
    LoadBoard();
}

void TSetupForm::setVisible(bool visible) {
    if (visible)
        CreateRowSlots();
    SetupWindow::setVisible(visible);
}

// Made last among the window's controls, as at creation: the tab order runs through the slots
// after the buttons.
void TSetupForm::CreateRowSlots() {
    if (m_slotsCreated)
        return;
    m_slotsCreated = true;
    for (int n = 1; n <= SlotCount; ++n)
        CreateRowSlot(n);
}

// Filled from the definition before it follows them: what the definition holds is what the
// controls show.
void TSetupForm::CreateRowSlot(int n) {
    QFont slotFont = font();
    slotFont.setPointSize(10);
    slotFont.setBold(true);
    const int top = 32 * n + 8;
    const BoardRow row = m_definition.Slot(n);

    auto* text = new QLineEdit(GBText);
    text->setObjectName(QStringLiteral("TextEdit%1").arg(n));
    text->setFont(slotFont);
    text->setGeometry(20, top, 240, text->sizeHint().height());
    text->setText(row.Text);
    // A row longer than its box shows its beginning, where the carer starts reading.
    text->setCursorPosition(0);
    connect(text, &QLineEdit::textChanged, this, [this, n](const QString& value) {
        m_definition.Slot(n).Text = value;
        Changed();
    });
    TextEdits.m_controls[n] = text;

    auto* digit = new ColorDigitBox(GBText);
    digit->setObjectName(QStringLiteral("ColorEdit%1").arg(n));
    digit->setFont(slotFont);
    digit->setGeometry(text->x() + text->width() + 10, top, 26, digit->sizeHint().height());
    digit->setText(row.Digit);
    digit->SetKeyFilter([this](QChar& key) { Edit1KeyPress(key); });
    connect(digit, &QLineEdit::textChanged, this, [this, n](const QString& value) {
        m_definition.Slot(n).Digit = value;
        Changed();
    });
    ColorEdits.m_controls[n] = digit;

    auto* space = new QCheckBox(GBText);
    space->setObjectName(QStringLiteral("SpaceCheck%1").arg(n));
    space->adjustSize();
    space->move(digit->x() + digit->width() + 10, top);
    space->setChecked(row.Space);
    connect(space, &QCheckBox::toggled, this, [this, n](bool checked) {
        m_definition.Slot(n).Space = checked;
        Changed();
    });
    SpaceChecks.m_controls[n] = space;
}

void TSetupForm::SetPalette(int k, WinColor color) {
    ColorPanels[k]->SetColor(color);
    m_definition.Entry(k) = color;
    Changed();
}

void TSetupForm::SetDefinition(const BoardDefinition& definition) {
    m_definition.RowCount = definition.RowCount;
    for (int k = 1; k <= PaletteSize; ++k)
        SetPalette(k, definition.Entry(k));
    m_definition.Rows = definition.Rows;
    ShowRows();
}

// Puts the rows of the definition into the controls; what a control makes of a text is then
// what the definition holds. Before the controls are made, the definition is cut as they would
// cut it.
void TSetupForm::ShowRows() {
    for (int n = 1; n <= SlotCount; ++n) {
        BoardRow& row = m_definition.Slot(n);
        if (!m_slotsCreated) {
            row.Text.truncate(LineEditLimit);
            row.Digit.truncate(LineEditLimit);
            continue;
        }
        const BoardRow shown = row;
        QLineEdit* text = TextEdits.m_controls[n];
        QLineEdit* digit = ColorEdits.m_controls[n];
        QCheckBox* space = SpaceChecks.m_controls[n];
        text->setText(shown.Text);
        text->setCursorPosition(0);
        digit->setText(shown.Digit);
        space->setChecked(shown.Space);
        m_definition.Slot(n) = {text->text(), digit->text(), space->isChecked()};
    }
    Changed();
}

void TSetupForm::Changed() {
    emit DefinitionChanged(m_definition);
}

void TSetupForm::LoadBoard() {
    const IniFile ini(m_iniFileName());
    const std::optional<BoardDefinition> stored = ReadBoardDefinition(ini);
    if (!stored) {
        m_definition.RowCount = 0;
        Changed();
        ShowPlainMessage(nullptr, MissingDefinitionMessage);
        return;
    }
    SetDefinition(*stored);
}

void TSetupForm::SaveBoard() {
    IniFile ini(m_iniFileName());
    WriteBoardDefinition(ini, m_definition);
    ini.Close();
}

void TSetupForm::CountRows() {
    m_definition.CountRows();
    Changed();
}

void TSetupForm::BitBtn2Click() {
    CountRows();
    // Without a row there is nothing to save, and nothing to ask.
    if (RowCount() == 0) {
        accept();
        return;
    }
    if (!AskSaveClose([this] { SaveBoard(); }))
        setResult(0);
}

void TSetupForm::BitBtn3Click() {
    CountRows();
    if (RowCount() == 0)
        return;
    m_definition.FillBlankDigits();
    ShowRows();
    if (m_applyBoard)
        m_applyBoard();
}

void TSetupForm::Edit1KeyPress(QChar& key) {
    if (key.unicode() > 27 && (key < u'0' || key > u'9'))
        key = QChar();
}

void TSetupForm::C1Click(ColorPanel* sender) {
    // Made at its first use, not at the program's start: it is a large window of its own. Kept
    // from then on, as it was when first shown.
    if (!CD) {
        CD = new QColorDialog(this);
        CD->setObjectName(QStringLiteral("CD"));
    }
    // The chooser starts from the colour last chosen in it, not from the panel's.
    CD->setCurrentColor(m_lastChosen);
    if (CD->exec() != QDialog::Accepted)
        return;
    m_lastChosen = CD->selectedColor();
    SetPalette(sender->Tag(), FromQColor(m_lastChosen));
}
