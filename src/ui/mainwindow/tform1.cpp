#include "ui/mainwindow/tform1.h"

#include "board/boardlayout.h"
#include "core/integerrule.h"
#include "platform/keyboard/heldkeys.h"
#include "settings/settingsstore.h"
#include "settings/windowsettings.h"
#include "text/controlrow.h"
#include "text/delimitedlist.h"
#include "text/selectrule.h"
#include "ui/mainwindow/contributions.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/setup/tinfoform.h"
#include "ui/setup/tkbsetupform.h"
#include "ui/setup/trs232form.h"
#include "ui/setup/tsetupform.h"
#include "ui/widgets/clientarea.h"
#include "ui/widgets/compactmenubarstyle.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/outerbounds.h"
#include "ui/widgets/problemnotice.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QScrollBar>
#include <utility>

namespace {
constexpr int DesignedLeft = 198;
constexpr int DesignedTop = 110;
constexpr int DesignedWidth = 409;
constexpr int DesignedHeight = 530;
constexpr int BoardOrigin = 20;
constexpr int BoardBoxExtra = 30;
static_assert(TForm1::OutputFontSizes.size() == std::size_t(WindowSettings::FontIdxCount));
} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    m_outerBounds = new ::OuterBounds(this);
    m_outerBounds->Set(QRect(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight));

    m_client = new ClientArea(this);
    m_client->setBackgroundRole(QPalette::Button);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);

    GBChar = new QGroupBox(m_client);
    GBChar->setObjectName(QStringLiteral("GBChar"));
    GBChar->setFocusPolicy(Qt::ClickFocus);
    m_client->SetTop(GBChar);

    Memo1 = new OutputMemo(m_client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    m_client->SetFill(Memo1);
    m_problemNotice = new ProblemNotice(m_client);
    m_client->SetBottom(m_problemNotice);
    connect(m_problemNotice, &ProblemNotice::VisibilityChanged, m_client, &ClientArea::Arrange);
    // Every message passes here: in one-switch scanning and in a feature's mode, whose user may
    // have no way to close a box, it shows in the window.
    SetMessageDivert([this](const QString& text) {
        if (!ScanActive() && Mode() != InputMode::Feature)
            return false;
        m_problemNotice->Add(text);
        return true;
    });

    GBCharHandlers = new MouseHandlerSlot(GBChar);
    Memo1Handlers = new MouseHandlerSlot(Memo1, Memo1->viewport());
    Memo1Handlers->SetContextPopupHandler([this] { Memo1ContextPopup(); });
    // Context-menu requests also reach the box itself (the Menu key, Shift+F10) and its
    // scroll bars, which have menus of their own.
    for (QWidget* source :
         {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo1->verticalScrollBar()),
          static_cast<QWidget*>(Memo1->horizontalScrollBar())}) {
        auto* slot = new MouseHandlerSlot(Memo1, source);
        slot->SetContextPopupHandler([this] { Memo1ContextPopup(); });
    }
    GBChar->setContextMenuPolicy(Qt::PreventContextMenu);

    CreateMenu();
    // A switch key held down is one press until it is let go, also on a busy machine; keys
    // that repeat on purpose (keyboard mode) still arrive as repeated presses.
    ReportHeldKeysAsHeld();
    CreateScanning();
    // Key preview and the wheel: this window sees them before whichever control they go to.
    qApp->installEventFilter(this);

    m_contributions = new Contributions(*this);
    FormCreate();
    // The features read their settings from the file FormCreate found.
    m_contributions->Register();
}

TForm1::~TForm1() {
    // The features go first: some hold on to the scan, a member of this window.
    delete m_contributions;
    m_contributions = nullptr;
    SetMessageDivert({});
    qApp->removeEventFilter(this);
}

void TForm1::AttachWindows(TSetupForm* setupForm, TInfoForm* infoForm, TRS232Form* rs232Form,
                           TKBSetupForm* kbSetupForm) {
    SetupForm = setupForm;
    if (SetupForm) {
        m_boardDefinition = SetupForm->Definition();
        connect(SetupForm, &TSetupForm::DefinitionChanged, this,
                [this](const BoardDefinition& definition) { m_boardDefinition = definition; });
    }
    InfoForm = infoForm;
    RS232Form = rs232Form;
    KBSetupForm = kbSetupForm;
}

QAction* TForm1::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                            void (TForm1::*command)()) {
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, command] { ReportErrors(this, [&] { (this->*command)(); }); });
    return action;
}

void TForm1::CreateMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto* menuBarStyle = new CompactMenuBarStyle;
    menuBarStyle->setParent(MainMenu1);
    MainMenu1->setStyle(menuBarStyle);

    Setup1 = MainMenu1->addMenu(QStringLiteral("System"));
    Setup1->setObjectName(QStringLiteral("Setup1"));
    AgtGr = AddCommand(Setup1, QStringLiteral("AgtGr"), QStringLiteral("Ausgabetext größer"),
                       &TForm1::AgtGrClick);
    AgtKl = AddCommand(Setup1, QStringLiteral("AgtKl"), QStringLiteral("Ausgabetext kleiner"),
                       &TForm1::AgtKlClick);
    ConfigTafel = AddCommand(Setup1, QStringLiteral("ConfigTafel"),
                             QStringLiteral("Tafel konfigurieren"), &TForm1::ConfigTafelClick);
    TastaturSetup1 = AddCommand(Setup1, QStringLiteral("TastaturSetup1"),
                                QStringLiteral("Tastatur-Setup"), &TForm1::TastaturSetup1Click);
    RS232Setup1 = AddCommand(Setup1, QStringLiteral("RS232Setup1"), QStringLiteral("RS232-Setup"),
                             &TForm1::RS232Setup1Click);
    Speichern = AddCommand(Setup1, QStringLiteral("Speichern"),
                           QStringLiteral("Einstellungen speichern"), &TForm1::SpeichernClick);

    Steuerung1 = MainMenu1->addMenu(QStringLiteral("Steuerung"));
    Steuerung1->setObjectName(QStringLiteral("Steuerung1"));
    Maus1 = AddCommand(Steuerung1, QStringLiteral("Maus1"), QStringLiteral("Maus"),
                       &TForm1::Maus1Click);
    Tastatur1 = AddCommand(Steuerung1, QStringLiteral("Tastatur1"), QStringLiteral("Tastatur"),
                           &TForm1::Tastatur1Click);
    Mausrad1 = AddCommand(Steuerung1, QStringLiteral("Mausrad1"), QStringLiteral("Mausrad"),
                          &TForm1::Mausrad1Click);
    RS2321 = AddCommand(Steuerung1, QStringLiteral("RS2321"), QStringLiteral("Externe RS232-Taste"),
                        &TForm1::RS2321Click);
    Automatik1 = AddCommand(Steuerung1, QStringLiteral("Automatik1"),
                            QStringLiteral("Automatik (1 Taste)"), &TForm1::Automatik1Click);
    // One radio group in which a check mark can also be taken away, leaving none.
    auto* modeGroup = new QActionGroup(this);
    modeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : {Maus1, Tastatur1, Mausrad1, RS2321, Automatik1}) {
        item->setCheckable(true);
        modeGroup->addAction(item);
    }

    DeleteText = AddCommand(nullptr, QStringLiteral("DeleteText"), QStringLiteral("Lösche Text"),
                            &TForm1::DeleteTextClick);
    Groesser = AddCommand(nullptr, QStringLiteral("Groesser"), QStringLiteral("Größer"),
                          &TForm1::GroesserClick);
    Kleiner = AddCommand(nullptr, QStringLiteral("Kleiner"), QStringLiteral("Kleiner"),
                         &TForm1::KleinerClick);
    Info1 =
        AddCommand(nullptr, QStringLiteral("Info1"), QStringLiteral("Info"), &TForm1::Info1Click);
}

void TForm1::FormCreate() {
    IniDir = QDir::currentPath();
    if (!IniDir.endsWith(QLatin1Char('/')))
        IniDir += QLatin1Char('/');
    LoadSettings();
    WordListDelimiter = PendingBlank;
    Board = NewBoard();
    ButtonState = 0;
    ApplyOutputFont();
    Memo1->clear();
    Maus1Click();
}

QString TForm1::IniFileName() const {
    return IniDir + QStringLiteral("Zeigwort.ini");
}

void TForm1::LoadSettings() {
    const WindowSettings settings =
        m_contributions->SettingsFile().Read<WindowSettings>(OuterBounds());
    BoardSize = settings.BoardSize;
    // The output font table has five entries; a hand-edited index is brought into it.
    OutputFontIdx = settings.FontIdxInRange();
    SavedTop = settings.Top;
    SavedLeft = settings.Left;
    SavedWidth = settings.Width;
    SavedHeight = settings.Height;
    WordList.clear();
}

void TForm1::SaveSettings() {
    WindowSettings settings;
    settings.BoardSize = BoardSize;
    settings.OutputFontIdx = OutputFontIdx;
    const QRect bounds = OuterBounds();
    settings.Left = bounds.left();
    settings.Top = bounds.top();
    settings.Width = bounds.width();
    settings.Height = bounds.height();
    m_contributions->SettingsFile().Write(settings);
}

std::unique_ptr<TCharArray> TForm1::NewBoard() {
    BoardHooks hooks;
    hooks.ActiveColor = [this] { return ActiveColor(); };
    hooks.MouseDown = [this](Qt::MouseButton button) {
        ReportErrors(this, [&] { GBCharMouseDown(button); });
    };
    hooks.MouseUp = [this](Qt::MouseButton button) {
        ReportErrors(this, [&] { GBCharMouseUp(button); });
    };
    hooks.ContextPopup = [this] { Memo1ContextPopup(); };
    hooks.HighlightMoved = [this](const QStringList& texts) {
        m_contributions->HighlightReached(texts);
    };
    return std::make_unique<TCharArray>(GBChar, BoardOrigin, BoardOrigin, std::move(hooks));
}

WinColor TForm1::ActiveColor() const {
    return m_boardDefinition.Entry(BoardDefinition::ActiveColorEntry);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    ReportErrors(this, [this] { FormShow(); });
    m_contributions->WindowShown();
}

void TForm1::FormShow() {
    BuildBoard();
}

void TForm1::BuildBoard() {
    if (SavedWidth > 0) {
        SetOuterWidth(SavedWidth);
        SetOuterHeight(SavedHeight);
        SetOuterTop(SavedTop);
        SetOuterLeft(SavedLeft);
    }
    Memo1->clear();

    Board->WrapWidth = BoardWrapWidth();
    AddControlRow();
    QStringList texts = ControlRow::BasicTexts();
    // Without a board setup window the definition has no rows.
    const BoardDefinition& definition = m_boardDefinition;
    const int rowsInUse = definition.RowsInUse();
    m_contributions->RowsRemoved();
    for (int slot = 1; slot <= rowsInUse + 1; ++slot) {
        m_contributions->AddRowsAt(slot, rowsInUse);
        if (slot > rowsInUse)
            break;
        const BoardRow& row = definition.Slot(slot);
        const QStringList items = SplitDelimited(row.Text, QLatin1Char(';'));
        // A row without items repeats the row above it, in its own colour and spacing.
        if (!items.isEmpty())
            texts = items;
        Board->AddRow(texts, BoardSize, row.Space, definition.RowColor(slot));
    }
    FitBoardBox();
    const bool portFound = RS232Form && RS232Form->HighestPort > 0;
    RS2321->setEnabled(portFound);
    RS232Setup1->setEnabled(portFound);
    Board->Reset();
    UpdateCaption();
}

// Building the board clears the text: the features hear of it as of "Lösche Text".
void TForm1::RebuildBoard() {
    const QString before = Memo1->Text();
    RenewBoard();
    if (!before.isEmpty())
        m_contributions->TextCleared(before);
}

void TForm1::RenewBoard() {
    Board.reset();
    Board = NewBoard();
    BuildBoard();
    m_scan->BoardRebuilt();
}

void TForm1::RebuildControlRow() {
    if (!m_shownOnce)
        return;
    const QString text = Memo1->Text();
    RenewBoard();
    Memo1->WriteText(text);
    m_contributions->TextRestored();
}

void TForm1::FitBoardBox() {
    if (Board)
        m_client->SetTopHeight(ClampPixels(qint64(Board->TotalHeight) + BoardBoxExtra));
}

// The rows that wrap keep to the board's box, as far from its right edge as from its left.
qint32 TForm1::BoardWrapWidth() const {
    return qMax(1, GBChar->width() - 2 * BoardOrigin);
}

// The window's width changed: the rows that wrap are laid out anew, and the board's box takes
// the height they need.
void TForm1::FitBoardToWidth() {
    if (!Board)
        return;
    const qint32 before = Board->TotalHeight;
    Board->SetWrapWidth(BoardWrapWidth(), BoardSize);
    if (Board->TotalHeight != before)
        FitBoardBox();
}

void TForm1::UpdateCaption() {
    const QString mode =
        Mode() == InputMode::Feature ? m_contributions->ModeCaption() : InputModes::Caption(Mode());
    setWindowTitle(QStringLiteral("Schrift: %1  ").arg(BoardSize) + mode);
}

void TForm1::GroesserClick() {
    if (BoardSize >= WindowSettings::LargestBoardSize)
        return;
    ChangeBoardSize(+1);
}

void TForm1::KleinerClick() {
    if (BoardSize <= WindowSettings::SmallestBoardSize)
        return;
    ChangeBoardSize(-1);
}

void TForm1::ChangeBoardSize(int step) {
    BoardSize += step;
    GBChar->setFocus();
    UpdateCaption();
    if (Board) {
        Board->Layout(BoardSize);
        FitBoardBox();
    }
}

void TForm1::ShowModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->exec();
}

void TForm1::ConfigTafelClick() {
    ShowModal(SetupForm);
    FitBoardBox();
}

void TForm1::TastaturSetup1Click() {
    ShowModal(KBSetupForm);
}

void TForm1::RS232Setup1Click() {
    ShowModal(RS232Form);
}

void TForm1::Info1Click() {
    ShowModal(InfoForm);
}

void TForm1::SpeichernClick() {
    SaveSettings();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose() {
    m_scan->Stop();
    if (KBSetupForm)
        KBSetupForm->RestoreRates();
    m_contributions->SaveNow();
    Board.reset();
    m_contributions->RowsRemoved();
}

QRect TForm1::OuterBounds() const {
    return m_outerBounds->Get();
}

void TForm1::SetOuterLeft(int left) {
    m_outerBounds->SetLeft(left);
}

void TForm1::SetOuterTop(int top) {
    m_outerBounds->SetTop(top);
}

void TForm1::SetOuterWidth(int width) {
    m_outerBounds->SetWidth(width);
}

void TForm1::SetOuterHeight(int height) {
    m_outerBounds->SetHeight(height);
}

// A message box stops a user who works the board with one switch or a feature's input: neither
// can close it. The divert set at creation shows the message in the window instead while such a
// mode is chosen.
void TForm1::ShowProblem(const QString& message) {
    ShowPlainMessage(isVisible() ? this : nullptr, message);
}

// The designed window has room for the entries of the menu bar it always had, not for the
// commands added after them: rather than hide "Info" and those behind the bar's overflow
// button, the window is kept as wide as its bar needs (never wider than the screen). A window as
// wide already stays as it is.
void TForm1::WidenForMenuBar(bool wanted) {
    int least = 0;
    if (wanted)
        least = qMin(MainMenu1->sizeHint().width(), screen()->availableGeometry().width());
    m_outerBounds->SetLeastInsideWidth(least);
}
