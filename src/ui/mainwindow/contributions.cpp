#include "ui/mainwindow/contributions.h"

#include "features/scanmode.h"
#include "settings/settingsstore.h"
#include "text/controlrow.h"
#include "ui/features/featureregistry.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/mainwindow/selectinputwatch.h"
#include "ui/mainwindow/tform1.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/problemnotice.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

Contributions::Contributions(TForm1& form)
    : QObject(&form)
    , m_form(form)
    , m_selectWatch(new SelectInputWatch(
          form, [this] { return m_form.Mode(); },
          [this]() -> const ScanSettings& { return m_form.Scanning().Settings(); },
          [this](bool down) { SelectInputFrom(OwnModesSelect, down); }, this)) {
    form.Scanning().SetSelectInputHook([this](bool down) { SelectInputFrom(ScanSelect, down); });
}

Contributions::~Contributions() = default;

void Contributions::Register() {
    for (Feature* feature : MakeFeatures(*this, this))
        Add(feature);
}

void Contributions::Add(Feature* feature) {
    feature->setParent(this);
    m_features << feature;
    connect(feature, &Feature::Changed, this, &Contributions::FeatureChanged);
    connect(feature, &Feature::RowTextsChanged, this,
            [this, feature] { RowTextsChanged(feature); });
    connect(feature, &Feature::Problem, this, &Contributions::ShowProblem);
    for (const MenuEntry& entry : feature->MenuEntries()) {
        PlaceMenuEntry(entry);
        m_menuEntries << entry;
    }
    if (const std::optional<ModeEntry> mode = feature->InputModeEntry())
        PlaceModeEntry(feature, *mode);
    feature->ReadSettings();
    FeatureChanged();
}

void Contributions::PlaceMenuEntry(const MenuEntry& entry) {
    switch (entry.place) {
    case MenuPlace::System:
        m_form.Setup1->insertAction(m_form.Speichern, entry.action);
        break;
    case MenuPlace::BeforeSize:
        m_form.MainMenu1->insertAction(m_form.Groesser, entry.action);
        break;
    case MenuPlace::MenuBarEnd:
        m_form.MainMenu1->addAction(entry.action);
        break;
    }
}

// After the program's own modes, in their group of check marks; choosing it is a mode command as
// theirs are.
void Contributions::PlaceModeEntry(Feature* feature, const ModeEntry& entry) {
    QAction* action = m_form.Steuerung1->addAction(entry.text);
    action->setObjectName(entry.name);
    action->setCheckable(true);
    m_form.Automatik1->actionGroup()->addAction(action);
    connect(action, &QAction::triggered, this, [this, feature] {
        m_modeChosen = feature;
        ReportErrors(&m_form, [this] { m_form.ChooseMode(InputMode::Feature); });
    });
    m_modes << FeatureMode{feature, action, entry.caption};
}

void Contributions::ModeChosen(InputMode mode) {
    m_selectWatch->Reset();
    Feature* now = mode == InputMode::Feature ? std::exchange(m_modeChosen, nullptr) : nullptr;
    Feature* before = std::exchange(m_modeInForce, now);
    if (before && before != now)
        before->ModeChosen(false);
    ShowModeChecks(mode);
    if (now)
        now->ModeChosen(true);
}

void Contributions::ShowModeChecks(InputMode mode) {
    for (const FeatureMode& entry : std::as_const(m_modes))
        entry.action->setChecked(mode == InputMode::Feature && entry.owner == m_modeInForce);
}

QString Contributions::ModeCaption() const {
    for (const FeatureMode& entry : m_modes) {
        if (entry.owner == m_modeInForce)
            return entry.caption;
    }
    return InputModes::Caption(InputMode::None);
}

// Only the entries added after the bar's own ask for a wider window; the designed window has
// room for the others.
void Contributions::WidenForMenuBar() {
    const bool wanted =
        std::any_of(m_menuEntries.cbegin(), m_menuEntries.cend(), [](const MenuEntry& entry) {
            return entry.place == MenuPlace::MenuBarEnd && entry.action->isVisible();
        });
    m_form.WidenForMenuBar(wanted);
}

QList<ControlItem> Contributions::ShowControlItems() {
    m_shape = CurrentShape();
    m_shownItems.clear();
    for (Feature* feature : std::as_const(m_features))
        m_shownItems << feature->ControlItems();
    std::stable_sort(m_shownItems.begin(), m_shownItems.end(),
                     [](const ControlItem& a, const ControlItem& b) { return a.place < b.place; });
    return m_shownItems;
}

void Contributions::RowsRemoved() {
    for (Feature* feature : std::as_const(m_features))
        feature->SetBoardRow(-1);
    m_staleRows.clear();
}

// A row of its own stands under the board's (row-1)-th row, and never further down than right
// under the last row in use.
qint32 Contributions::RowPlace(const FeatureRow& row, int rowsInUse) {
    if (!row.enabled)
        return -1;
    return qMin(row.row, qMax(0, rowsInUse) + 1);
}

// A row of a feature, which every user must be able to see whole: it wraps within the window,
// and on a few lines at most, its longest texts shortened, so that it leaves room for the
// board's own rows and the output text.
void Contributions::AddRowsAt(int slot, int rowsInUse) {
    constexpr qint32 mostLines = 3;
    QList<Feature*> placed;
    for (Feature* feature : std::as_const(m_features)) {
        if (RowPlace(feature->Row(), rowsInUse) == slot)
            placed << feature;
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](Feature* a, Feature* b) { return a->Row().priority < b->Row().priority; });
    TCharArray& board = *m_form.Board;
    for (Feature* feature : std::as_const(placed)) {
        board.AddRow(feature->RowTexts(), m_form.BoardSize, false, feature->Row().color);
        board.Rows.back()->Wraps = true;
        board.Rows.back()->MostLines = mostLines;
        board.Layout(m_form.BoardSize);
        feature->SetBoardRow(board.Count - 1);
    }
}

bool Contributions::SelectStarted(qint32 row, qint32 item) {
    m_selecting = true;
    if (row == 0) {
        const int extra = item - ControlRow::FirstExtra;
        if (extra < 0 || extra >= m_shownItems.size())
            return false;
        const ControlItem chosen = m_shownItems.at(extra);
        Write(SelectedKind::Nothing);
        chosen.select();
        if (!chosen.speaksItself)
            m_form.SaySelected(0, item);
        return true;
    }
    for (Feature* feature : std::as_const(m_features)) {
        if (feature->BoardRow() == row) {
            feature->SelectRowItem(item);
            return true;
        }
    }
    return false;
}

// Right after a change of the text a row may change under the highlight: the user has just
// acted, and what the row offers now belongs to the new text.
void Contributions::SelectDone() {
    const QString text = Text();
    for (Feature* feature : std::as_const(m_features))
        feature->TextChanged(text);
    const QList<Feature*> stale = std::exchange(m_staleRows, {});
    for (Feature* feature : stale)
        ShowRowTexts(feature);
    m_selecting = false;
}

void Contributions::TextRestored() {
    for (Feature* feature : std::as_const(m_features)) {
        if (feature->BoardRow() >= 0)
            ShowRowTexts(feature);
    }
}

void Contributions::TextCleared(const QString& textBefore) {
    for (Feature* feature : std::as_const(m_features))
        feature->TextCleared(textBefore);
    m_selecting = true;
    SelectDone();
}

void Contributions::WindowShown() {
    for (Feature* feature : std::as_const(m_features))
        feature->WindowShown();
}

void Contributions::SaveNow() {
    for (Feature* feature : std::as_const(m_features))
        feature->SaveNow();
}

void Contributions::HighlightReached(const QStringList& texts) {
    for (Feature* feature : std::as_const(m_features))
        feature->HighlightReached(texts);
}

void Contributions::ScanClockChanging() {
    for (Feature* feature : std::as_const(m_features))
        feature->ScanClockChanging();
}

void Contributions::ScanClockChanged() {
    for (Feature* feature : std::as_const(m_features))
        feature->ScanClockChanged();
}

Contributions::Shape Contributions::CurrentShape() {
    Shape shape;
    for (Feature* feature : m_features) {
        for (const ControlItem& item : feature->ControlItems())
            shape.items << item.text;
        const FeatureRow row = feature->Row();
        shape.rows << int(row.enabled) << (row.enabled ? row.row : 0)
                   << (row.enabled ? row.count : 0);
    }
    return shape;
}

// The board is built anew only when what it shows of the features is new; the menu bar may
// need a wider window either way.
void Contributions::FeatureChanged() {
    WidenForMenuBar();
    if (CurrentShape() == m_shape)
        return;
    // A row with a new count of boxes must not be refilled before the board is built anew.
    m_staleRows.clear();
    RebuildSoon();
}

void Contributions::RowTextsChanged(Feature* feature) {
    if (m_rebuildDue || feature->BoardRow() < 0 || !m_form.Board)
        return;
    if (m_selecting || m_form.Board->CurrentRow != feature->BoardRow()) {
        ShowRowTexts(feature);
    } else if (!m_staleRows.contains(feature)) {
        m_staleRows << feature;
    }
}

void Contributions::ShowRowTexts(Feature* feature) {
    const qint32 row = feature->BoardRow();
    TCharArray* board = m_form.Board.get();
    if (m_rebuildDue || !board || row < 0 || row >= board->Count)
        return;
    const QStringList texts = feature->RowTexts();
    if (texts.size() != board->Rows[row]->Count) {
        RebuildSoon();
        return;
    }
    board->ReplaceTexts(row, texts, m_form.BoardSize);
    m_form.FitBoardBox();
}

// At most once per turn of the event loop, and never while a press is being handled: the
// press may still be working on the board.
void Contributions::RebuildSoon() {
    if (m_rebuildDue)
        return;
    m_rebuildDue = true;
    QTimer::singleShot(0, this, &Contributions::Rebuild);
}

// The board may have been built since it was asked for.
void Contributions::Rebuild() {
    m_rebuildDue = false;
    if (CurrentShape() != m_shape)
        m_form.RebuildControlRow();
}

QString Contributions::Text() const {
    return m_form.Memo1->Text();
}

// A command's change of the text is a select of its own for the features.
void Contributions::Write(SelectedKind kind, const QString& output) {
    const bool command = !m_selecting;
    m_selecting = true;
    m_form.WriteSelected(kind, output);
    if (command)
        SelectDone();
}

void Contributions::Say(const QString& text) {
    for (Feature* feature : std::as_const(m_features))
        feature->ItemSelected(text);
}

bool Contributions::SpeakAloud(const QString& text) {
    return std::any_of(m_features.cbegin(), m_features.cend(),
                       [&text](Feature* feature) { return feature->SpeakAloud(text); });
}

void Contributions::Spoken(const QString& text) {
    for (Feature* feature : std::as_const(m_features))
        feature->TextSpoken(text);
}

void Contributions::ShowProblem(const QString& message) {
    m_form.ShowProblem(message);
}

// The window's notice, the one where one-switch scanning's messages go.
void Contributions::ShowNotice(const QString& message) {
    if (auto* notice = m_form.findChild<ProblemNotice*>())
        notice->Add(message);
}

QWidget* Contributions::Window() {
    return &m_form;
}

SettingsStore& Contributions::SettingsFile() {
    if (!m_settingsFile)
        m_settingsFile = new SettingsStore(m_form.IniFileName(), this);
    return *m_settingsFile;
}

QString Contributions::IniDir() const {
    return m_form.IniDir;
}

ScanMode& Contributions::Scanning() {
    return m_form.Scanning();
}

void Contributions::Perform(BoardAction action) {
    ReportErrors(&m_form, [this, action] { m_form.Perform(action); });
}

void Contributions::ReportSelectInput(bool down) {
    SelectInputFrom(FeatureSelect, down);
}

void Contributions::SerialSwitch(qint32 kind, bool pressed) {
    m_selectWatch->Switch(kind, pressed);
}

void Contributions::SelectInputFrom(SelectSource source, bool down) {
    const bool before = m_selectHeld != 0;
    m_selectHeld = down ? m_selectHeld | source : m_selectHeld & ~source;
    const bool now = m_selectHeld != 0;
    if (now == before)
        return;
    for (Feature* feature : std::as_const(m_features))
        feature->SelectInputChanged(now);
}

// Only the board's own boxes: the group box around them, the menu and the text are none. A
// board not shown (or hidden under another window's part of the screen) has none either.
std::optional<BoardBox> Contributions::BoxAt(const QPoint& global,
                                             const std::optional<BoardBox>& kept, int margin) {
    const TCharArray* board = m_form.Board.get();
    if (!board || !board->Box->isVisible())
        return std::nullopt;
    return board->BoxAt(board->Box->mapFromGlobal(global), kept, margin);
}

void Contributions::Highlight(const BoardBox& box) {
    if (m_form.Board)
        m_form.Board->MoveTo(box);
}

void Contributions::ShowProgress(const std::optional<BoardBox>& box, double part) {
    if (m_form.Board)
        m_form.Board->ShowProgress(box, part);
}

QStringList Contributions::KeptSentences() const {
    QStringList sentences;
    for (const Feature* feature : m_features)
        sentences << feature->KeptSentences();
    return sentences;
}
