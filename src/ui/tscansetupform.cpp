/*
 * Builds the dialog for the automatic scanning in code and moves values between its controls,
 * m_settings and the ini file. The constructor creates the controls, reads the file into
 * m_settings and shows the result; each later showing fills the controls from m_settings again. OK
 * takes the controls' values into m_settings, hands them to the main form and, when the user
 * answers Yes, writes the file. Values that are edited and then cancelled never reach m_settings.
 */
#include "ui/tscansetupform.h"

#include "settings/inifile.h"
#include "ui/messageboxes.h"
#include "ui/tform1.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The range limits typed values as well as those set by the program, so ShownSettings can take
// value() without a check of its own. The parent owns the box and deletes it.
QSpinBox* NewSpinBox(QWidget* parent, const QString& name, ScanSettings::Range range, int step) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(range.Min, range.Max);
    box->setSingleStep(step);
    box->setAccelerated(true);
    return box;
}

// Each enumerator has its own case and there is no default label, so a compiler that checks enum
// switches can point out an input added without a caption.
QString InputCaption(ScanInput input) {
    switch (input) {
    case ScanInput::MouseLeft:
        return QStringLiteral("Linke Maustaste");
    case ScanInput::MouseRight:
        return QStringLiteral("Rechte Maustaste");
    case ScanInput::MouseMiddle:
        return QStringLiteral("Mittlere Maustaste");
    case ScanInput::KeySpace:
        return QStringLiteral("Leertaste");
    case ScanInput::KeyEnter:
        return QStringLiteral("Eingabetaste");
    case ScanInput::KeyInsert:
        return QStringLiteral("Einfg");
    case ScanInput::KeyNumpad0:
        return QStringLiteral("Ziffernblock 0");
    case ScanInput::LineCts:
        return QStringLiteral("CTS (Rechts)");
    case ScanInput::LineDsr:
        return QStringLiteral("DSR (Links)");
    case ScanInput::LineDcd:
        return QStringLiteral("DCD (Unten)");
    }
    // Reached only by a value that is none of the enumerators above; its check box would then have
    // no caption.
    return {};
}

} // namespace

// Keeps a reference to form1, which must therefore outlive the dialog and must already be able to
// give its ini file name, as the file is read before the constructor ends. The controls are
// children of the dialog or its groups and are deleted with them.
TScanSetupForm::TScanSetupForm(TForm1& form1, QWidget* parent)
    : QDialog(parent)
    , m_form1(form1) {
    setObjectName(QStringLiteral("ScanSetupForm"));
    setWindowTitle(QStringLiteral("Automatik einstellen"));

    auto* timing = new QGroupBox(QStringLiteral("Zeiten"), this);
    timing->setObjectName(QStringLiteral("GBTiming"));
    auto* form = new QFormLayout(timing);
    SEStepTime = NewSpinBox(timing, QStringLiteral("SEStepTime"), ScanSettings::StepTimeRange, 100);
    SERounds = NewSpinBox(timing, QStringLiteral("SERounds"), ScanSettings::RoundsRange, 1);
    SEFirstItemDwell = NewSpinBox(timing, QStringLiteral("SEFirstItemDwell"),
                                  ScanSettings::FirstItemDwellRange, 100);
    form->addRow(QStringLiteral("Schrittzeit (ms):"), SEStepTime);
    form->addRow(QStringLiteral("Runden bis zur Pause:"), SERounds);
    form->addRow(QStringLiteral("Länger auf dem ersten Element (ms):"), SEFirstItemDwell);

    auto* filters = new QGroupBox(QStringLiteral("Filter für unruhige Hände"), this);
    filters->setObjectName(QStringLiteral("GBFilters"));
    auto* filterForm = new QFormLayout(filters);
    SEAcceptance =
        NewSpinBox(filters, QStringLiteral("SEAcceptance"), ScanSettings::AcceptanceRange, 50);
    SERepeatLock =
        NewSpinBox(filters, QStringLiteral("SERepeatLock"), ScanSettings::RepeatLockRange, 50);
    filterForm->addRow(QStringLiteral("Annahmezeit (ms):"), SEAcceptance);
    filterForm->addRow(QStringLiteral("Wiederholsperre (ms):"), SERepeatLock);
    auto* filterHint = new QLabel(QStringLiteral("Ein Druck zählt erst, wenn die Taste so lange "
                                                 "gehalten wird. Drücke kurz nach einem "
                                                 "gezählten werden so lange nicht beachtet."),
                                  filters);
    filterHint->setWordWrap(true);
    filterForm->addRow(filterHint);

    auto* inputs = new QGroupBox(QStringLiteral("Als Taste gilt"), this);
    inputs->setObjectName(QStringLiteral("GBInputs"));
    auto* grid = new QGridLayout(inputs);
    // The enumerator's number is the index into InputChecks, here as in ShowSettings and
    // ShownSettings. The boxes have to exist before the column helper below places them.
    for (ScanInput input : AllScanInputs) {
        auto* check = new QCheckBox(InputCaption(input), inputs);
        check->setObjectName(QStringLiteral("CB") + ScanSettings::InputKey(input));
        InputChecks[int(input)] = check;
    }
    // One column each for the mouse, the keys and the serial lines.
    auto column = [&](int index, std::initializer_list<ScanInput> members) {
        int row = 0;
        for (ScanInput input : members)
            grid->addWidget(InputChecks[int(input)], row++, index);
    };
    // An input missing from these three lists would still get its check box from the loop above,
    // but no cell in the grid, and would lie unplaced in the corner of the group.
    column(0, {ScanInput::MouseLeft, ScanInput::MouseRight, ScanInput::MouseMiddle});
    column(1,
           {ScanInput::KeySpace, ScanInput::KeyEnter, ScanInput::KeyInsert, ScanInput::KeyNumpad0});
    column(2, {ScanInput::LineCts, ScanInput::LineDsr, ScanInput::LineDcd});
    auto* lineHint = new QLabel(
        QStringLiteral("Die RS232-Leitungen wirken, wenn im RS232-Setup ein Port offen ist."),
        inputs);
    lineHint->setWordWrap(true);
    // The longest column holds four keys in rows 0 to 3, so row 4 is the first free one. The hint
    // spans all three columns; a fifth input in a column would collide with it.
    grid->addWidget(lineHint, 4, 0, 1, 3);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // ReportErrors catches a ZeigwortError from the handler and shows it, so that it does not
    // travel on through Qt's signal delivery.
    connect(BtnOK, &QPushButton::clicked, this,
            [this] { ReportErrors(this, [this] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(timing);
    layout->addWidget(filters);
    layout->addWidget(inputs);
    layout->addLayout(buttons);

    // The file has to be read before the controls are filled. This is the one place that reads it;
    // later showings rely on m_settings in memory.
    LoadScanSettings();
    ShowSettings(m_settings);
}

void TScanSetupForm::LoadScanSettings() {
    IniFile ini(m_form1.IniFileName());
    m_settings = ScanSettings::Read(ini);
}

// Writes m_settings and not the controls, so the caller must have taken over the shown values
// first.
void TScanSetupForm::SaveScanSettings() {
    IniFile ini(m_form1.IniFileName());
    m_settings.Write(ini);
    ini.Close();
}

// Every showing starts from the settings in force: what was left unconfirmed last time is gone.
void TScanSetupForm::showEvent(QShowEvent* event) {
    ShowSettings(m_settings);
    QDialog::showEvent(event);
}

// A spin box clamps what it is given: a setting outside its range appears as the nearest bound,
// and a later OK takes that bound into m_settings.
void TScanSetupForm::ShowSettings(const ScanSettings& settings) {
    SEStepTime->setValue(settings.StepTimeMs);
    SERounds->setValue(settings.Rounds);
    SEFirstItemDwell->setValue(settings.FirstItemDwellMs);
    SEAcceptance->setValue(settings.AcceptanceMs);
    SERepeatLock->setValue(settings.RepeatLockMs);
    for (ScanInput input : AllScanInputs)
        InputChecks[int(input)]->setChecked(settings.Counts(input));
}

// Starts from a default ScanSettings and not from m_settings. A setting that gets no control and
// no line here would fall back to its default at every OK.
ScanSettings TScanSetupForm::ShownSettings() const {
    ScanSettings settings;
    settings.StepTimeMs = SEStepTime->value();
    settings.Rounds = SERounds->value();
    settings.FirstItemDwellMs = SEFirstItemDwell->value();
    settings.AcceptanceMs = SEAcceptance->value();
    settings.RepeatLockMs = SERepeatLock->value();
    for (ScanInput input : AllScanInputs)
        settings.Inputs[int(input)] = InputChecks[int(input)]->isChecked();
    return settings;
}

// Cancel leaves the dialog open and m_settings untouched, No puts the shown values into force
// without writing them, and Yes does both. The values are in force before the file is written, so
// a failing save does not take them back.
void TScanSetupForm::BtnOKClick() {
    const SaveAnswer answer = AskSaveSetup(this);
    if (answer == SaveAnswer::Cancel)
        return;
    m_settings = ShownSettings();
    m_form1.ApplyScanSettings(m_settings);
    if (answer == SaveAnswer::Yes) {
        // A failing save is reported by the caller; the window closes all the same.
        struct CloseAnyway {
            // The destructor runs on the normal return and also when SaveScanSettings throws. In
            // the second case the stack unwinds before ReportErrors opens its box, so the dialog
            // is already accepted when the error appears. On success it is accepted after the
            // message has been closed. An error from ApplyScanSettings comes before this guard
            // exists and leaves the dialog open.
            QDialog* dialog;
            ~CloseAnyway() { dialog->accept(); }
        } closeAnyway{this};
        SaveScanSettings();
        ShowPlainMessage(this, QStringLiteral("Einstellungen gespeichert."));
        return;
    }
    accept();
}
