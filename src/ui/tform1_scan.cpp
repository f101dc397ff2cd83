// One-switch scanning: the mode command "Automatik (1 Taste)", its setup window, and the way
// the main window's inputs reach the scan.
#include "ui/tform1.h"

#include "scan/qtscanclock.h"
#include "ui/messageboxes.h"
#include "ui/scanspeech.h"
#include "ui/tscansetupform.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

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

    UseScanClock(std::make_unique<QtScanClock>());
    // Whichever other mode is chosen takes the check mark from this one: scanning ends there.
    connect(Automatik1, &QAction::toggled, this, [this](bool checked) {
        if (!checked)
            m_scan->Stop();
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
    if (m_speech)
        ConnectScanSpeech();
}

void TForm1::AttachScanSetup(TScanSetupForm* scanSetupForm) {
    ScanSetupForm = scanSetupForm;
    if (ScanSetupForm)
        ApplyScanSettings(ScanSetupForm->Settings());
}

void TForm1::ApplyScanSettings(const ScanSettings& settings) {
    m_scan->SetSettings(settings);
}

// Choosing the mode again starts the scan afresh at the top.
void TForm1::Automatik1Click() {
    CheckModeItem(Automatik1);
    FillKeyHandler(false);
    FillWheelHandlers(false);
    FillMouseHandlers(true);
    m_scan->Start();
    UpdateCaption();
}

void TForm1::AutomatikSetup1Click() {
    ShowModal(ScanSetupForm);
}

bool TForm1::ScanActive() const {
    return Automatik1->isChecked();
}

// The switch keys are taken whether or not they are chosen as the switch, so that they never
// act on a control; every other key goes its usual way (the menu stays reachable for carers).
bool TForm1::ScanKeyEvent(QEvent* event) {
    return m_scan->Key(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
}
