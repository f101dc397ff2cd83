#pragma once

#include "features/feature.h"
#include "settings/dwellsettings.h"
#include "ui/features/featurecommand.h"

#include <QPointer>

#include <memory>

class DwellSelector;
class QAction;
class QPoint;
class QWindow;
class ScanClock;
class TDwellSetupForm;

// Dwell selection ("Verweilklick") for people who move the pointer with the head or the eyes but
// cannot click: an input mode in "Steuerung" in which the box under the pointer carries the
// highlight and is selected once the pointer has rested on it for a while (the box fills as the
// time runs), and "System" › "Verweilklick-Setup" with its window and the section
// "Verweilklick".
//
// The pointer is followed through the moves the window system reports to the main window: a head
// mouse moves the pointer without any button, and those moves arrive whether or not a control
// asks for them, while a pointer at rest costs nothing. A timer runs only while a box's time
// runs. Off the boxes (the menu, the text) nothing happens, so a carer can still use the menu.
class DwellFeature : public Feature {
    Q_OBJECT
public:
    DwellFeature(FeatureHost& host, QObject* parent);
    ~DwellFeature() override;

    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    [[nodiscard]] std::optional<ModeEntry> InputModeEntry() override;
    void ModeChosen(bool inForce) override;
    void ReadSettings() override;

    [[nodiscard]] const DwellSettings& Settings() const { return m_settings; }
    void ApplySettings(const DwellSettings& settings);
    [[nodiscard]] TDwellSetupForm& SetupWindow();
    // Another clock (tests move one by hand); a time running is dropped.
    void UseClock(std::unique_ptr<ScanClock> clock);
    [[nodiscard]] bool InForce() const { return m_inForce; }
    [[nodiscard]] const DwellSelector& Selector() const { return *m_selector; }

    QAction* VerweilklickSetup1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeSelector();
    void Follow(bool follow);
    void PointerAt(const QPoint& global);
    void PointerGone();
    void Select(const BoardBox& box);

    DwellSettings m_settings;
    std::unique_ptr<ScanClock> m_clock;
    std::unique_ptr<DwellSelector> m_selector;
    // The main window's window-system window, whose pointer moves are followed.
    QPointer<QWindow> m_followed;
    bool m_inForce = false;
    SetupWindowHolder<TDwellSetupForm> m_setupWindow;
};
