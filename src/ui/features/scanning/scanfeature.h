#pragma once

#include "features/feature.h"
#include "settings/scansettings.h"
#include "ui/features/featurecommand.h"

class QAction;
class TScanSetupForm;

// One-switch scanning's settings: read from the section "Automatik" at start, "Schneller" and
// "Langsamer" in the control row when chosen (saved at once: the user changes the speed with
// nobody at hand), and "System" › "Automatik-Setup" with its window. The scan itself is the
// main window's, as one of its input modes.
class ScanFeature : public Feature {
    Q_OBJECT
public:
    ScanFeature(FeatureHost& host, QObject* parent);
    ~ScanFeature() override;

    [[nodiscard]] QList<ControlItem> ControlItems() override;
    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;

    // Puts scan settings into force; the control row follows.
    void ApplySettings(const ScanSettings& settings);
    [[nodiscard]] TScanSetupForm& SetupWindow();

    QAction* AutomatikSetup1;

private:
    void ChangeTempo(double factor);

    SetupWindowHolder<TScanSetupForm> m_setupWindow;
};
