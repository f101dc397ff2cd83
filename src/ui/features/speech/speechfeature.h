#pragma once

#include "features/feature.h"
#include "ui/features/featurecommand.h"

#include <memory>

class QAction;
class ScanSpeech;
class SpeechFeedback;
struct SpeechSettings;
class TSpeechSetupForm;

// Speech: "Vorlesen" in the menu bar (which the "Sprechen" item runs too), the cues for
// selected and highlighted items, one-switch scanning paced by them, and "System" ›
// "Sprach-Setup" with its window. The engine is asked for only once the window is up.
class SpeechFeature : public Feature {
    Q_OBJECT
public:
    SpeechFeature(FeatureHost& host, QObject* parent);
    ~SpeechFeature() override;

    [[nodiscard]] QList<ControlItem> ControlItems() override;
    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;
    void WindowShown() override;
    void ItemSelected(const QString& text) override;
    void HighlightReached(const QStringList& texts) override;
    bool SpeakAloud(const QString& text) override;
    void ScanClockChanging() override;
    void ScanClockChanged() override;

    [[nodiscard]] SpeechFeedback& Speech() { return *m_speech; }
    // Puts speech settings into force; the control row follows.
    void ApplySettings(const SpeechSettings& settings);
    [[nodiscard]] TSpeechSetupForm& SetupWindow();
    void VorlesenClick();

    QAction* Vorlesen;
    QAction* SprachSetup1;

private:
    void UpdateCommands();

    SpeechFeedback* m_speech;
    std::unique_ptr<ScanSpeech> m_scanSpeech;
    SetupWindowHolder<TSpeechSetupForm> m_setupWindow;
};
