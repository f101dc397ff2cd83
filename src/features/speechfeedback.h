#pragma once

#include "platform/speech/speechengine.h"
#include "settings/speechsettings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class SpeechServiceCheck;

// Decides what the main window says and when: the composed text on request, and, each as
// chosen, the selected item and the item or row the highlight reaches. The public voice says
// the text and the selections, after the chosen pause; the highlight is said at once, by a cue
// voice of its own when chosen. It creates each engine only when it is first needed, so that a
// program without speech chosen never touches one.
class SpeechFeedback : public QObject {
    Q_OBJECT
public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    explicit SpeechFeedback(QObject* parent = nullptr);
    ~SpeechFeedback() override;

    // Only before an engine is first needed (tests hand in a fake here). An engine of the
    // test's own needs no service: CheckService() then asks for none.
    void SetEngineFactory(EngineFactory factory) {
        m_factory = std::move(factory);
        m_checkService = false;
    }

    [[nodiscard]] const SpeechSettings& Settings() const { return m_settings; }
    void SetSettings(const SpeechSettings& settings);

    // The public engine, created and started on the first call.
    SpeechEngine& Engine();
    [[nodiscard]] bool EngineCreated() const { return m_engine != nullptr; }
    // The engine that says the highlight: its own when chosen, otherwise the public one.
    SpeechEngine& CueEngine();
    // NotStarted until the cue engine is created.
    [[nodiscard]] SpeechEngine::Status CueStatus() const;
    // False only once the engine has turned out to be missing, or, before any engine is
    // created, once the service was found unable to work.
    [[nodiscard]] bool Usable() const;
    // In German, for the user: why speech cannot work. Empty while Usable().
    [[nodiscard]] QString UnusableText() const;
    // While no engine is created: finds out, without creating one and away from the
    // user-interface thread, whether the service can work (and keeps asking while it cannot),
    // so that Usable() knows early. An engine created later takes over.
    void CheckService();

    // The composed text, as "Vorlesen" and the "Sprechen" item speak it.
    void SpeakOutput(const QString& output);
    // Says a text with the voice, rate, volume and pause given (the setup window's "Probe").
    void SpeakWith(const QString& text, const SpeechParams& params, int leadInMs = 0);
    void ItemSelected(const QString& itemText);
    // What is highlighted, one item or a whole row as scanning shows it, said as one cue.
    // Returns the cue's utterance for CueEnded, 0 when nothing is said.
    quint64 HighlightReached(const QStringList& itemTexts);
    // Whether the composed text is being spoken or waits for its pause to end.
    [[nodiscard]] bool OutputSpeaking() const { return m_outputSpeaking; }
    // Whether a selection is being spoken or waits for its pause to end.
    [[nodiscard]] bool SelectionSpeaking() const { return m_selectionSpeaking; }

signals:
    // An engine's status changed, or what the check found: commands that need speech are
    // enabled or disabled.
    void StatusChanged();
    // The composed text could not be said, the service being gone: why, once per request.
    void Problem(const QString& text);
    // An utterance of the cue engine ended (finished or cut off).
    void CueEnded(quint64 utterance);
    // The composed text is to be spoken (its pause counts), and, later, is no longer spoken.
    void OutputStarted(int characters);
    void OutputEnded();
    // A selection is to be spoken (its pause counts; again for each new one), and, later, is
    // no longer spoken: finished, cut off, or never to be said.
    void SelectionStarted(int characters);
    void SelectionEnded();

private:
    enum class Kind { Other, Selection, Output };
    struct Request {
        QString Text;
        SpeechParams Params;
        Kind What = Kind::Other;
    };

    [[nodiscard]] SpeechParams Params() const;
    [[nodiscard]] SpeechParams CueParams() const;
    std::unique_ptr<SpeechEngine> NewEngine();
    void StartCueEngineInTurn();
    void Ask(Request request, int leadInMs);
    void SayNow(const Request& request);
    quint64 SayCue(const QString& text);
    void PublicEnded(quint64 utterance);
    void PublicDropped(quint64 utterance);
    void PublicStatusChanged();
    [[nodiscard]] bool Saying(quint64 utterance, Kind kind) const;
    // Tells whether the selection and the composed text are being said, where that changed.
    void UpdateSpeaking();
    void UpdateOutput();
    void UpdateSelection();

    EngineFactory m_factory;
    bool m_checkService = true;
    std::unique_ptr<SpeechServiceCheck> m_check;
    // The composed text could not be said, the service being gone: told when the engine says
    // why.
    bool m_outputDropped = false;
    quint64 m_lastOutputUtterance = 0; // the composed text last handed to the engine
    SpeechSettings m_settings;
    std::unique_ptr<SpeechEngine> m_engine;
    std::unique_ptr<SpeechEngine> m_cueEngine;
    QTimer m_leadIn;
    Request m_waiting; // what is said when the pause ends
    quint64 m_outputUtterance = 0;
    int m_outputCharacters = 0;
    bool m_outputSpeaking = false;
    quint64 m_selectionUtterance = 0;
    bool m_selectionSpeaking = false;
};
