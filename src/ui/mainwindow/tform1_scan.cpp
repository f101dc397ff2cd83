// One-switch scanning: the mode command "Automatik (1 Taste)" and the way the main window's
// inputs reach the scan. Its settings, their window and the tempo items are a feature's.
#include "ui/mainwindow/tform1.h"

#include "platform/sound/signalsound.h"
#include "scan/qtscanclock.h"
#include "ui/mainwindow/contributions.h"

#include <QApplication>
#include <QKeyEvent>

void TForm1::CreateScanning() {
    m_scan = std::make_unique<ScanMode>(
        std::make_unique<QtScanClock>(), [this] { return Board.get(); },
        [this] { return ActiveColor(); }, [this] { SelectCurrent(); });
    // Costs nothing until the first pause after the rounds.
    m_scan->SetEndSound(NewSignalSound([] { QApplication::beep(); }));
    // Another program took the keyboard while a switch key was held: its release goes there, and
    // the next press here must count.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_scan->KeyboardLost();
            });
}

void TForm1::UseScanClock(std::unique_ptr<ScanClock> clock) {
    m_contributions->ScanClockChanging();
    m_scan->UseClock(std::move(clock));
    m_contributions->ScanClockChanged();
}

void TForm1::UseEndSound(std::unique_ptr<SignalSound> sound) {
    m_scan->SetEndSound(std::move(sound));
}

// Choosing the mode again starts the scan afresh at the top.
void TForm1::Automatik1Click() {
    ChooseMode(InputMode::Scan);
    m_scan->Start();
}

bool TForm1::ScanActive() const {
    return Mode() == InputMode::Scan;
}

// The switch keys are taken whether or not they are chosen as the switch, so that they never
// act on a control; every other key goes its usual way (the menu stays reachable for carers).
bool TForm1::ScanKeyEvent(QEvent* event) {
    return m_scan->Key(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
}
