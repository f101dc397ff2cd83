/*
 * Lets a carer edit the dwell settings in a dialog and translates between the milliseconds the
 * settings hold and the seconds the controls show. ShowInForce fills the controls, ControlSettings
 * reads them back into a fresh DwellSettings, and Confirm passes the result on as a signal. The
 * repeat is a single number in the settings, with 0 for off, but a tick and a time here, so both
 * directions have to treat 0 apart.
 */
#include "ui/features/dwell/tdwellsetupform.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Times are set in seconds, to a tenth: finer steps tell a user nothing.
QDoubleSpinBox* NewSecondsBox(QWidget* parent, const QString& name, DwellSettings::Range range) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The spin box rounds its limits to the decimals it shows, so a limit that is no whole tenth
    // of a second would move a little. ControlSettings therefore bounds the times again in
    // milliseconds.
    box->setDecimals(1);
    box->setSingleStep(0.1);
    // Dividing by 1000.0 keeps the fraction: 1500 gives 1.5, where a whole-number division would
    // give 1.
    box->setRange(range.Min / 1000.0, range.Max / 1000.0);
    box->setSuffix(QStringLiteral(" s"));
    box->setAccelerated(true);
    return box;
}

qint32 Milliseconds(const QDoubleSpinBox* box) {
    // Rounded, not cut off: a tenth has no exact binary form, and a product a hair below 1200
    // would otherwise become 1199.
    return qint32(qRound(box->value() * 1000.0));
}

QString Seconds(qint32 ms) {
    // Written in the program's default locale, so that 1500 reads "1,5" in a German one.
    return QLocale().toString(ms / 1000.0, 'f', 1);
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
} // namespace

// Laid out by its layouts, in the platform's font, as the scan's setup window.
TDwellSetupForm::TDwellSetupForm(InForce inForce, Writer write, QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write), QStringLiteral("DwellSetupForm"),
                         QStringLiteral("Verweilklick einstellen"), parent) {
    auto* grid = new QGridLayout;
    // The empty fourth column takes the spare width, so captions, fields and defaults stay close
    // together when the window is widened.
    grid->setColumnStretch(3, 1);

    SEDwell = NewSecondsBox(this, QStringLiteral("SEDwell"), DwellSettings::DwellRange);
    auto* dwellLabel =
        NewLabel(this, QStringLiteral("LDwell"), QStringLiteral("Ruhen bis zur Auswahl:"));
    dwellLabel->setBuddy(SEDwell);
    grid->addWidget(dwellLabel, 0, 0);
    grid->addWidget(SEDwell, 0, 1);
    grid->addWidget(
        NewLabel(
            this, QStringLiteral("LDefaultSEDwell"),
            QStringLiteral("(Standard: %1 s)").arg(Seconds(DwellSettings::DwellRange.Default))),
        0, 2);

    CBRepeat = new QCheckBox(QStringLiteral("Nochmals auswählen, solange der Zeiger bleibt"), this);
    CBRepeat->setObjectName(QStringLiteral("CBRepeat"));
    // Spans the caption and field columns, which leaves the third column for the default, in line
    // with the other rows.
    grid->addWidget(CBRepeat, 1, 0, 1, 2);
    grid->addWidget(
        NewLabel(this, QStringLiteral("LDefaultCBRepeat"), QStringLiteral("(Standard: aus)")), 1,
        2);
    SERepeat = NewSecondsBox(this, QStringLiteral("SERepeat"), DwellSettings::RepeatRange);
    LRepeat = NewLabel(this, QStringLiteral("LRepeat"), QStringLiteral("    jeweils nach:"));
    LRepeat->setBuddy(SERepeat);
    grid->addWidget(LRepeat, 2, 0);
    grid->addWidget(SERepeat, 2, 1);

    SETolerance = new QSpinBox(this);
    SETolerance->setObjectName(QStringLiteral("SETolerance"));
    SETolerance->setRange(DwellSettings::ToleranceRange.Min, DwellSettings::ToleranceRange.Max);
    SETolerance->setSuffix(QStringLiteral(" Pixel"));
    auto* toleranceLabel = NewLabel(this, QStringLiteral("LTolerance"),
                                    QStringLiteral("Zittern über den Feldrand hinaus:"));
    toleranceLabel->setBuddy(SETolerance);
    grid->addWidget(toleranceLabel, 3, 0);
    grid->addWidget(SETolerance, 3, 1);
    grid->addWidget(
        NewLabel(this, QStringLiteral("LDefaultSETolerance"),
                 QStringLiteral("(Standard: %1 Pixel)").arg(DwellSettings::ToleranceRange.Default)),
        3, 2);

    auto* hint = NewLabel(
        this, QStringLiteral("LHint"),
        QStringLiteral("Ruht der Zeiger so lange auf einem Feld, wird es ausgewählt; das Feld "
                       "füllt sich dabei mit der Markierungsfarbe. Kleine Bewegungen im Feld "
                       "zählen als Ruhen. Danach wird dasselbe Feld erst wieder ausgewählt, wenn "
                       "der Zeiger es verlassen hat und zurückkommt. Die Menüleiste bleibt mit "
                       "der Maus bedienbar."));
    // Without wrapping, the whole paragraph would be one line and set the least width of the
    // window.
    hint->setWordWrap(true);

    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(CBRepeat, &QCheckBox::toggled, this, &TDwellSetupForm::UpdateEnabled);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TDwellSetupForm::BtnOKClick);
    // Taken last, when every row is in the layout and counts in the size hint.
    resize(480, sizeHint().height());
}

// Fills every control anew, so nothing from an earlier showing that was cancelled remains.
void TDwellSetupForm::ShowInForce(const DwellSettings& inForce) {
    SEDwell->setValue(inForce.DwellMs / 1000.0);
    CBRepeat->setChecked(inForce.RepeatMs > 0);
    // Switched off, the box offers the usual time for when it is switched on.
    SERepeat->setValue(
        (inForce.RepeatMs > 0 ? inForce.RepeatMs : DwellSettings::RepeatRange.Default) / 1000.0);
    SETolerance->setValue(inForce.TolerancePx);
    // Called outright, because the check box reports toggled only when its state changes: already
    // unticked and set to unticked again, it would leave the repeat row as it was.
    UpdateEnabled();
}

void TDwellSetupForm::UpdateEnabled() {
    LRepeat->setEnabled(CBRepeat->isChecked());
    SERepeat->setEnabled(CBRepeat->isChecked());
}

// Reads the controls without changing them. The times are bounded in milliseconds, the unit of the
// settings, so rounding in the spin boxes cannot carry them past the ranges.
DwellSettings TDwellSetupForm::ControlSettings() const {
    DwellSettings settings;
    settings.DwellMs =
        qBound(DwellSettings::DwellRange.Min, Milliseconds(SEDwell), DwellSettings::DwellRange.Max);
    // Unticked, the result is 0, whatever SERepeat still shows, and is not bounded, since 0 stands
    // for off. A time set there before unticking is not kept: once that 0 is in force, ShowInForce
    // offers the default again.
    settings.RepeatMs = CBRepeat->isChecked()
                            ? qBound(DwellSettings::RepeatRange.Min, Milliseconds(SERepeat),
                                     DwellSettings::RepeatRange.Max)
                            : 0;
    // Needs no bounding: the spin box counts in whole pixels and has the same limits.
    settings.TolerancePx = SETolerance->value();
    return settings;
}

void TDwellSetupForm::Confirm(const DwellSettings& edited) {
    emit SettingsConfirmed(edited);
}
