#pragma once

#include "platform/speechengine.h"
#include "settings/speechsettings.h"

#include <QObject>
#include <functional>
#include <memory>

// Decides what the main window says and when: the composed text on request, and, each as
// chosen, the selected item and the item the highlight reaches. It creates the engine only when
// speech is first needed, so that a program without speech chosen never touches one.
class SpeechFeedback : public QObject {
    Q_OBJECT
public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    explicit SpeechFeedback(QObject* parent = nullptr);
    ~SpeechFeedback() override;

    // Only before the engine is first needed (tests hand in a fake here).
    void SetEngineFactory(EngineFactory factory) { m_factory = std::move(factory); }

    [[nodiscard]] const SpeechSettings& Settings() const { return m_settings; }
    void SetSettings(const SpeechSettings& settings) { m_settings = settings; }

    // The engine, created and started on the first call.
    SpeechEngine& Engine();
    [[nodiscard]] bool EngineCreated() const { return m_engine != nullptr; }
    // False only once the engine has turned out to be missing.
    [[nodiscard]] bool Usable() const;

    // The composed text, as "Vorlesen" and the "Sprechen" item speak it.
    void SpeakOutput(const QString& output);
    // Says a text with the voice, rate and volume given (the setup window's "Probe").
    void SpeakWith(const QString& text, const SpeechParams& params);
    void ItemSelected(const QString& itemText);
    void HighlightReached(const QString& itemText);

signals:
    // The engine's status changed: commands that need it are enabled or disabled.
    void StatusChanged();

private:
    [[nodiscard]] SpeechParams Params() const;

    EngineFactory m_factory;
    SpeechSettings m_settings;
    std::unique_ptr<SpeechEngine> m_engine;
};
