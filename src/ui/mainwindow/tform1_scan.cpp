// One-switch scanning: the mode command "Automatik (1 Taste)", its setup window, the way the
// main window's inputs reach the scan, and the tempo change of "Schneller" / "Langsamer".
#include "ui/mainwindow/tform1.h"

#include "features/scanspeech.h"
#include "platform/sound/signalsound.h"
#include "scan/qtscanclock.h"
#include "settings/settingsstore.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/setup/tscansetupform.h"
#include "ui/widgets/messageboxes.h"

#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

void TForm1::CreateScanning() {
    Automatik1 = AddCommand(Steuerung1, QStringLiteral("Automatik1"),
                            QStringLiteral("Automatik (1 Taste)"), &TForm1::Automatik1Click);
    Automatik1->setCheckable(true);
    m_modeGroup->addAction(Automatik1);

    AutomatikSetup1 = new QAction(QStringLiteral("Automatik-Setup"), this);
    AutomatikSetup1->setObjectName(QStringLiteral("AutomatikSetup1"));
    Setup1->insertAction(Speichern, AutomatikSetup1);
    connect(AutomatikSetup1, &QAction::triggered, this,
            [this] { ReportErrors(this, [this] { AutomatikSetup1Click(); }); });

    // Costs nothing until the first pause after the rounds.
    m_endSound = NewSignalSound([] { QApplication::beep(); });
    UseScanClock(std::make_unique<QtScanClock>());
    // Another program took the keyboard while a switch key was held: its release goes there, and
    // the next press here must count.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_scan->KeyboardLost();
            });
}

void TForm1::UseScanClock(std::unique_ptr<ScanClock> clock) {
    const ScanSettings settings = m_scan ? m_scan->Settings() : ScanSettings();
    if (m_scan)
        m_scan->Stop();
    m_scanSpeech.reset();
    m_scan = std::make_unique<ScanMode>(
        std::move(clock), [this] { return Board.get(); }, [this] { return ActiveColor(); },
        [this] { SelectCurrent(); });
    m_scan->SetSettings(settings);
    m_scan->SetEndSound(m_endSound.get());
    if (m_speech)
        ConnectScanSpeech();
}

void TForm1::UseEndSound(std::unique_ptr<SignalSound> sound) {
    m_endSound = std::move(sound);
    m_scan->SetEndSound(m_endSound.get());
}

// The scan mode holds the settings in force; the file is read once, at start.
void TForm1::LoadScanSettings() {
    m_scan->SetSettings(m_settingsFile->Read<ScanSettings>());
}

void TForm1::AttachScanSetup(TScanSetupForm* scanSetupForm) {
    ScanSetupForm = scanSetupForm;
    if (ScanSetupForm)
        connect(ScanSetupForm, &TScanSetupForm::SettingsConfirmed, this,
                &TForm1::ApplyScanSettings);
}

void TForm1::ApplyScanSettings(const ScanSettings& settings) {
    const bool rowChanges = settings.TempoControls != m_scan->Settings().TempoControls;
    m_scan->SetSettings(settings);
    if (rowChanges)
        RebuildControlRow();
}

// The user changes the speed without a carer, so the change is saved at once: nobody may be at
// hand to save it before the next start. The setup window shows it next time, since it starts
// from the settings in force, so a later save there keeps it. The file is written once the
// select is over, so that a failed write is reported outside the scan's own handling of the
// press.
void TForm1::ChangeTempo(double factor) {
    ScanSettings settings = m_scan->Settings();
    settings.ScaleStepTimes(factor);
    m_scan->SetSettings(settings);
    QTimer::singleShot(0, this, [this, settings] {
        ReportErrors(this, [this, &settings] {
            m_settingsFile->Write(settings, &ScanSettings::WriteStepTimes);
        });
    });
}

// Choosing the mode again starts the scan afresh at the top.
void TForm1::Automatik1Click() {
    ChooseMode(InputMode::Scan);
    m_scan->Start();
}

void TForm1::AutomatikSetup1Click() {
    ShowModal(ScanSetupForm);
}

bool TForm1::ScanActive() const {
    return Mode() == InputMode::Scan;
}

// The switch keys are taken whether or not they are chosen as the switch, so that they never
// act on a control; every other key goes its usual way (the menu stays reachable for carers).
bool TForm1::ScanKeyEvent(QEvent* event) {
    return m_scan->Key(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
}
