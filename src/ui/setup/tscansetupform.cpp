/*
 * Builds the dialog "Automatik einstellen" from nested Qt layouts and carries values between its
 * controls and a copy of ScanSettings. NewGroup makes a titled box with a grid, the Add helpers
 * append rows to that grid, and the constructor strings them together and ends by filling the
 * controls. ShowInForce loads settings into the controls and keeps them as the starting copy;
 * ControlSettings writes the controls' values over that copy, and Confirm passes a result on by
 * signal. The two step times are coupled through StepTimeChanged, which relies on m_shownStepTime
 * holding the row time shown last.
 */
#include "ui/setup/tscansetupform.h"

#include "ui/widgets/messageboxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The grid is installed on the group, so callers can get it back through layout() and the row
// helpers can find the group through parentWidget().
QGroupBox* NewGroup(QWidget* parent, const QString& name, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    // Rows use columns 0 to 2; the empty column 3 takes the spare width, so captions, values and
    // defaults stay close together.
    grid->setColumnStretch(3, 1);
    return group;
}

// A row of caption, value and its default: what the user changes and what it was to begin with.
QSpinBox* AddSpinRow(QGridLayout* grid, const QString& name, const QString& caption,
                     ScanSettings::Range range, int step, const QString& defaultText) {
    // The grid must already be installed on a widget: that widget becomes the parent, and so the
    // owner, of everything in the row.
    QWidget* parent = grid->parentWidget();
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The spin box clamps to this range, so a value outside it is shown, and later read back, as
    // the nearest limit.
    box->setRange(range.Min, range.Max);
    box->setSingleStep(step);
    box->setAccelerated(true);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    auto* standard = new QLabel(defaultText, parent);
    standard->setObjectName(QStringLiteral("LDefault") + name);
    // Read once, before anything is added: rowCount() grows with the first addWidget, and reading
    // it again would put the three parts on different rows. A new grid already counts one row, so
    // the first entry lands in row 1 and row 0 stays empty.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(standard, row, 2);
    return box;
}

// An empty defaultText means that the label is made from range.Default; a text of its own is for a
// value whose default is not a fixed number.
QSpinBox* AddTimeRow(QGridLayout* grid, const QString& name, const QString& caption,
                     ScanSettings::Range range, int step, const QString& defaultText = {}) {
    return AddSpinRow(grid, name, caption, range, step,
                      defaultText.isEmpty() ? QStringLiteral("(Standard: %1 ms)").arg(range.Default)
                                            : defaultText);
}

QSpinBox* AddCountRow(QGridLayout* grid, const QString& name, const QString& caption,
                      ScanSettings::Range range) {
    return AddSpinRow(grid, name, caption, range, 1,
                      QStringLiteral("(Standard: %1)").arg(range.Default));
}

QCheckBox* AddCheckRow(QGridLayout* grid, const QString& name, const QString& caption,
                       bool standard) {
    QWidget* parent = grid->parentWidget();
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    auto* label = new QLabel(
        standard ? QStringLiteral("(Standard: an)") : QStringLiteral("(Standard: aus)"), parent);
    label->setObjectName(QStringLiteral("LDefault") + name);
    const int row = grid->rowCount();
    // The box covers the caption and value columns, so its default lines up in column 2 with those
    // of the spin rows.
    grid->addWidget(check, row, 0, 1, 2);
    grid->addWidget(label, row, 2);
    return check;
}

void AddHint(QGridLayout* grid, const QString& text) {
    auto* hint = new QLabel(text, grid->parentWidget());
    hint->setWordWrap(true);
    grid->addWidget(hint, grid->rowCount(), 0, 1, 3);
}

} // namespace

// Unlike the older setup windows this one is laid out by its layouts, in the platform's font,
// so that it fits a small screen however the captions turn out.
TScanSetupForm::TScanSetupForm(InForce inForce, Writer write, QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write), QStringLiteral("ScanSetupForm"),
                         QStringLiteral("Automatik einstellen"), parent) {

    auto* timing = NewGroup(this, QStringLiteral("GBTiming"), QStringLiteral("Zeiten"));
    // The cast holds because NewGroup installs a QGridLayout on each box it returns.
    auto* timingGrid = static_cast<QGridLayout*>(timing->layout());
    SEStepTime = AddTimeRow(timingGrid, QStringLiteral("SEStepTime"),
                            QStringLiteral("Schrittzeit der Zeilen (ms):"),
                            ScanSettings::StepTimeRange, 100);
    // The item time's default is to equal the row time, so the label says that instead of giving
    // range.Default.
    SEItemStepTime =
        AddTimeRow(timingGrid, QStringLiteral("SEItemStepTime"),
                   QStringLiteral("Schrittzeit der Felder (ms):"), ScanSettings::ItemStepTimeRange,
                   100, QStringLiteral("(Standard: wie die Zeilen)"));
    SEFirstRowDwell = AddTimeRow(timingGrid, QStringLiteral("SEFirstRowDwell"),
                                 QStringLiteral("Länger auf der ersten Zeile (ms):"),
                                 ScanSettings::FirstRowDwellRange, 100);
    SEFirstItemDwell = AddTimeRow(timingGrid, QStringLiteral("SEFirstItemDwell"),
                                  QStringLiteral("Länger auf dem ersten Element (ms):"),
                                  ScanSettings::FirstItemDwellRange, 100);
    SESelectDelay = AddTimeRow(timingGrid, QStringLiteral("SESelectDelay"),
                               QStringLiteral("Pause nach der Auswahl (ms):"),
                               ScanSettings::SelectDelayRange, 100);
    // Connected only once both step boxes exist, since the handler reads and sets SEItemStepTime;
    // setting the ranges above does not reach it.
    connect(SEStepTime, &QSpinBox::valueChanged, this, &TScanSetupForm::StepTimeChanged);

    auto* filters = NewGroup(this, QStringLiteral("GBFilters"), QStringLiteral("Tasten-Filter"));
    auto* filterGrid = static_cast<QGridLayout*>(filters->layout());
    SEAcceptance =
        AddTimeRow(filterGrid, QStringLiteral("SEAcceptance"), QStringLiteral("Annahmezeit (ms):"),
                   ScanSettings::AcceptanceRange, 50);
    SERepeatLock =
        AddTimeRow(filterGrid, QStringLiteral("SERepeatLock"),
                   QStringLiteral("Wiederholsperre (ms):"), ScanSettings::RepeatLockRange, 50);
    CBRelease = AddCheckRow(filterGrid, QStringLiteral("CBRelease"),
                            QStringLiteral("Erst beim Loslassen der Taste auswählen"), false);
    AddHint(filterGrid, QStringLiteral("Ein Druck zählt erst, wenn die Taste so lange gehalten "
                                       "wird. Drücke kurz nach einem gezählten werden so lange "
                                       "nicht beachtet."));

    auto* rounds = NewGroup(this, QStringLiteral("GBRounds"), QStringLiteral("Runden"));
    auto* roundsGrid = static_cast<QGridLayout*>(rounds->layout());
    SERounds = AddCountRow(roundsGrid, QStringLiteral("SERounds"),
                           QStringLiteral("Runden bis zur Pause:"), ScanSettings::RoundsRange);
    SEItemRounds =
        AddCountRow(roundsGrid, QStringLiteral("SEItemRounds"),
                    QStringLiteral("Durchläufe in einer Zeile:"), ScanSettings::ItemRoundsRange);
    // The default shown is taken from a freshly constructed ScanSettings, so the label follows
    // that type's initial value.
    CBEndSignal = AddCheckRow(roundsGrid, QStringLiteral("CBEndSignal"),
                              QStringLiteral("Signalton bei der Pause"), ScanSettings().EndSignal);

    auto* items = NewGroup(this, QStringLiteral("GBItems"), QStringLiteral("Bedienfelder"));
    auto* itemsGrid = static_cast<QGridLayout*>(items->layout());
    CBTempoItems = AddCheckRow(itemsGrid, QStringLiteral("CBTempoItems"),
                               QStringLiteral("„Schneller“ und „Langsamer“ in der Steuerzeile"),
                               ScanSettings().TempoControls);
    AddHint(itemsGrid, QStringLiteral("Sie ändern beide Schrittzeiten um 10 % und werden sofort "
                                      "gespeichert."));

    // Made without NewGroup, because here all three columns hold check boxes and there is no
    // caption, value and default to line up.
    auto* inputs = new QGroupBox(QStringLiteral("Eingänge: als Taste gilt"), this);
    inputs->setObjectName(QStringLiteral("GBInputs"));
    auto* grid = new QGridLayout(inputs);
    // One column each for the mouse, the keys and the serial lines.
    std::array<int, 3> rows{};
    for (ScanInput input : AllScanInputs) {
        auto* check = new QCheckBox(InfoOf(input).caption.toString(), inputs);
        check->setObjectName(QStringLiteral("CB") + ScanSettings::InputKey(input));
        // The enum value is the index, so the inputs must number from 0 to ScanInputCount - 1;
        // ShowInForce and ControlSettings use the same index.
        InputChecks[int(input)] = check;
        const int column = int(InfoOf(input).group);
        // Each column counts its own rows, so the inputs of a group stack without gaps even when
        // the groups are mixed in AllScanInputs. The group's number must be 0, 1 or 2, as it
        // indexes rows unchecked.
        grid->addWidget(check, rows[column]++, column);
    }
    auto* lineHint = new QLabel(QStringLiteral("Standard: Maustasten und Tasten. Die "
                                               "RS232-Leitungen wirken, wenn im RS232-Setup ein "
                                               "Port offen ist."),
                                inputs);
    lineHint->setWordWrap(true);
    // Row 4 is fixed, which leaves rows 0 to 3 for the check boxes: a fifth input in one group
    // would share this row with the hint.
    grid->addWidget(lineHint, 4, 0, 1, 3);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnOK, &QPushButton::clicked, this,
            [this] { ReportErrors(this, [this] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    // Two columns, so that the window fits a small screen: how scanning runs on the left, how
    // the switch is read on the right.
    auto* left = new QVBoxLayout;
    left->addWidget(timing);
    left->addWidget(rounds);
    left->addWidget(items);
    // The stretch takes up the difference in height between the columns, so the boxes keep to the
    // top.
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(filters);
    right->addWidget(inputs);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Has to come last, as it writes to every value control made above. A virtual call in a
    // constructor reaches this class's own version.
    ShowInForce(InForceNow());
}

// A change made meanwhile ("Schneller", "Langsamer") is there at the next showing.
void TScanSetupForm::ShowInForce(const ScanSettings& settings) {
    // Kept whole, so that ControlSettings can start from it.
    m_edited = settings;
    // Set before the spin box, which emits valueChanged only when its value really changes:
    // without this line an unchanged row time would leave the old number here.
    m_shownStepTime = settings.StepTimeMs;
    SEStepTime->setValue(settings.StepTimeMs);
    // Must follow the row time: setting that one can run StepTimeChanged, which may move the item
    // box. Writing the stored item time afterwards makes it win.
    SEItemStepTime->setValue(settings.ItemStepTimeMs);
    SEFirstRowDwell->setValue(settings.FirstRowDwellMs);
    SEFirstItemDwell->setValue(settings.FirstItemDwellMs);
    SESelectDelay->setValue(settings.SelectDelayMs);
    SEAcceptance->setValue(settings.AcceptanceMs);
    SERepeatLock->setValue(settings.RepeatLockMs);
    CBRelease->setChecked(settings.ActOnRelease);
    SERounds->setValue(settings.Rounds);
    SEItemRounds->setValue(settings.ItemRounds);
    CBEndSignal->setChecked(settings.EndSignal);
    CBTempoItems->setChecked(settings.TempoControls);
    for (ScanInput input : AllScanInputs)
        InputChecks[int(input)]->setChecked(settings.Counts(input));
}

ScanSettings TScanSetupForm::ControlSettings() const {
    // Starting from the copy rather than from defaults lets a field without a control here pass
    // through unchanged.
    ScanSettings settings = m_edited;
    settings.StepTimeMs = SEStepTime->value();
    settings.ItemStepTimeMs = SEItemStepTime->value();
    settings.FirstRowDwellMs = SEFirstRowDwell->value();
    settings.FirstItemDwellMs = SEFirstItemDwell->value();
    settings.SelectDelayMs = SESelectDelay->value();
    settings.AcceptanceMs = SEAcceptance->value();
    settings.RepeatLockMs = SERepeatLock->value();
    settings.ActOnRelease = CBRelease->isChecked();
    settings.Rounds = SERounds->value();
    settings.ItemRounds = SEItemRounds->value();
    settings.EndSignal = CBEndSignal->isChecked();
    settings.TempoControls = CBTempoItems->isChecked();
    for (ScanInput input : AllScanInputs)
        settings.Inputs[int(input)] = InputChecks[int(input)]->isChecked();
    return settings;
}

// Most users want rows and items at one pace: while the two are equal, the item time follows
// the row time; once set apart, each keeps its own.
void TScanSetupForm::StepTimeChanged(int value) {
    // Compares with the row time before this change, as the row box already holds the new one.
    // With both at 1000, a change to 1100 finds 1000 == 1000 and takes the item time along; with
    // rows at 800 and items at 1000 it stays. Should the row time later arrive at 1000, the two
    // are equal again and the next change moves both.
    if (SEItemStepTime->value() == m_shownStepTime)
        SEItemStepTime->setValue(value);
    // Updated even when the item time did not follow, so that the next change is compared with the
    // value just before it.
    m_shownStepTime = value;
}

// Only announces the settings; slots connected directly have run by the time this returns.
void TScanSetupForm::Confirm(const ScanSettings& edited) {
    emit SettingsConfirmed(edited);
}
