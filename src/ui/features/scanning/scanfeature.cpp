#include "ui/features/scanning/scanfeature.h"

#include "features/scanmode.h"
#include "settings/settingsstore.h"
#include "text/controlrow.h"
#include "ui/setup/tscansetupform.h"
#include "ui/widgets/messageboxes.h"

#include <QTimer>

ScanFeature::ScanFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_setupWindow([this] {
        auto window = std::make_unique<TScanSetupForm>(
            [this] { return Host().Scanning().Settings(); },
            [this](const ScanSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &TScanSetupForm::SettingsConfirmed, this,
                &ScanFeature::ApplySettings);
        return window;
    }) {
    AutomatikSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("AutomatikSetup1"),
                          QStringLiteral("Automatik-Setup"), [this] { m_setupWindow.Show(); });
}

ScanFeature::~ScanFeature() = default;

QList<ControlItem> ScanFeature::ControlItems() {
    if (!Host().Scanning().Settings().TempoControls)
        return {};
    return {
        {ControlRow::Text(ControlRow::Kind::Faster), int(ControlRow::Kind::Faster), false,
         [this] { ChangeTempo(0.9); }},
        {ControlRow::Text(ControlRow::Kind::Slower), int(ControlRow::Kind::Slower), false,
         [this] { ChangeTempo(1.1); }},
    };
}

QList<MenuEntry> ScanFeature::MenuEntries() {
    return {{AutomatikSetup1, MenuPlace::System}};
}

void ScanFeature::ApplySettings(const ScanSettings& settings) {
    Host().Scanning().SetSettings(settings);
    emit Changed();
}

// The user changes the speed without a carer, so the change is saved at once: nobody may be at
// hand to save it before the next start. The setup window shows it next time, since it starts
// from the settings in force, so a later save there keeps it. The file is written once the
// select is over, so that a failed write is reported outside the scan's own handling of the
// press.
void ScanFeature::ChangeTempo(double factor) {
    ScanSettings settings = Host().Scanning().Settings();
    settings.ScaleStepTimes(factor);
    Host().Scanning().SetSettings(settings);
    QTimer::singleShot(0, this, [this, settings] {
        ReportErrors(Host().Window(), [this, &settings] {
            Host().SettingsFile().Write(settings, &ScanSettings::WriteStepTimes);
        });
    });
}

TScanSetupForm& ScanFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void ScanFeature::ReadSettings() {
    // The scan holds the settings in force; the file is read once, at start.
    Host().Scanning().SetSettings(Host().SettingsFile().Read<ScanSettings>());
}
