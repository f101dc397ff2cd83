/*
 * Selects a box of the board once the pointer has rested on it. ModeChosen starts and stops the
 * watching of the main window's native window, whose mouse events reach PointerAt through
 * eventFilter. PointerAt turns the position into a box, or none, and tells the selector, which
 * runs on m_clock. The selector answers through two callbacks: progress goes straight to the host,
 * and a box to be chosen goes to Select. Its times come from m_settings, both when these change
 * and when the selector is made anew.
 */
#include "ui/features/dwell/dwellfeature.h"

#include "features/dwellselector.h"
#include "scan/qtscanclock.h"
#include "settings/settingsstore.h"
#include "ui/features/dwell/tdwellsetupform.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

DwellFeature::DwellFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_clock(std::make_unique<QtScanClock>())
    , m_setupWindow([this] {
        auto window = std::make_unique<TDwellSetupForm>(
            [this] { return m_settings; },
            [this](const DwellSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &TDwellSetupForm::SettingsConfirmed, this,
                &DwellFeature::ApplySettings);
        return window;
    }) {
    VerweilklickSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("VerweilklickSetup1"),
                          QStringLiteral("Verweilklick-Setup"), [this] { m_setupWindow.Show(); });
    // From here on m_selector is set; ApplySettings and PointerAt use it without a check.
    MakeSelector();
}

DwellFeature::~DwellFeature() {
    Follow(false);
}

QList<MenuEntry> DwellFeature::MenuEntries() {
    return {{VerweilklickSetup1, MenuPlace::System}};
}

std::optional<ModeEntry> DwellFeature::InputModeEntry() {
    return ModeEntry{QStringLiteral("Verweilklick1"), QStringLiteral("Verweilklick"),
                     QStringLiteral("Verweilklick-Bedienung (Zeiger ruhen lassen)")};
}

void DwellFeature::ReadSettings() {
    ApplySettings(Host().SettingsFile().Read<DwellSettings>());
}

void DwellFeature::ApplySettings(const DwellSettings& settings) {
    m_settings = settings;
    m_selector->SetTimes(settings.DwellMs, settings.RepeatMs);
}

TDwellSetupForm& DwellFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void DwellFeature::UseClock(std::unique_ptr<ScanClock> clock) {
    m_selector->Stop();
    // The selector was built on the old clock, so it has to be gone before that clock is destroyed
    // by the assignment below.
    m_selector.reset();
    m_clock = std::move(clock);
    MakeSelector();
}

void DwellFeature::MakeSelector() {
    m_selector = std::make_unique<DwellSelector>(
        *m_clock, [this](const BoardBox& box) { Select(box); },
        [this](const std::optional<BoardBox>& box, double part) {
            Host().ShowProgress(box, part);
        });
    // A selector made by UseClock would otherwise lack the times that were applied to the one
    // before it.
    m_selector->SetTimes(m_settings.DwellMs, m_settings.RepeatMs);
}

// Chosen again, it starts afresh from where the pointer is.
void DwellFeature::ModeChosen(bool inForce) {
    m_inForce = inForce;
    m_selector->Stop();
    Follow(inForce);
    // A pointer already lying still sends no event, so its position is fetched once here.
    if (inForce)
        PointerAt(QCursor::pos());
}

void DwellFeature::Follow(bool follow) {
    // The old filter comes off first in either case, so a window handle that has changed since
    // does not keep one.
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_followed = nullptr;
    if (!follow)
        return;
    QWidget* window = Host().Window();
    // The handle is null until the native window exists; winId() forces its creation, so the mode
    // can be chosen before the window is shown.
    if (!window->windowHandle())
        window->winId();
    m_followed = window->windowHandle();
    if (m_followed)
        m_followed->installEventFilter(this);
}

bool DwellFeature::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_followed) {
        switch (event->type()) {
        case QEvent::MouseMove:
            PointerAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Enter:
            PointerAt(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
        // A hidden window counts like one the pointer has left: there is no box to rest on.
        case QEvent::Hide:
            PointerGone();
            break;
        default:
            break;
        }
    }
    // Events are only observed here; whether one is held back is left to the base class.
    return Feature::eventFilter(watched, event);
}

// The box keeps the pointer a little past its edge: a head mouse's pointer never stands still.
void DwellFeature::PointerAt(const QPoint& global) {
    // The selector's present box goes along, so that the tolerance can be granted to that box.
    const std::optional<BoardBox> box =
        Host().BoxAt(global, m_selector->Box(), m_settings.TolerancePx);
    if (box)
        Host().Highlight(*box);
    // Told also when there is no box, so that leaving the boxes reaches the selector.
    m_selector->PointerAt(box);
}

void DwellFeature::PointerGone() {
    m_selector->PointerAt(std::nullopt);
}

// While a carer works the menu or a setup window, the board under it selects nothing.
void DwellFeature::Select(const BoardBox& box) {
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    // Perform is given no box, so the rested one is highlighted right before it, in case the
    // highlight has moved meanwhile.
    Host().Highlight(box);
    Host().Perform(BoardAction::Select);
}
