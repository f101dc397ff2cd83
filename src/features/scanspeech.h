#pragma once

#include "scan/scantimer.h"

#include <QObject>
#include <QStringList>
#include <memory>

class ScanMode;
class SpeechFeedback;

// Scanning in "Automatik" as speech paces it: what the scan highlights is spoken as a cue;
// when chosen, a step lasts until its cue has been said plus a short gap; and when chosen,
// scanning pauses while the composed text is spoken. A spoken selection is heard before any
// cue: scanning waits until it has been said, and the highlight shown meanwhile is said, with
// a full step, after it. Every wait on the engine is capped on the scan's own clock, so that an
// engine that never reports an end cannot stall the user.
class ScanSpeech : public QObject {
    Q_OBJECT
public:
    // The longest a cue holds a step beyond the step's own time.
    static constexpr qint64 CueCapMs = 4000;
    // The longest scanning waits for the composed text, or for a selection to be said: this,
    // plus a time per character generous enough for the slowest rate and the longest pause.
    static constexpr qint64 OutputCapMs = 5000;
    static constexpr qint64 OutputCapPerCharacterMs = 250;

    ScanSpeech(ScanMode& scan, SpeechFeedback& speech, QObject* parent = nullptr);
    ~ScanSpeech() override;

    [[nodiscard]] bool Holding() const { return m_cueHold || m_selectionHold; }
    [[nodiscard]] bool Suspended() const { return m_suspended; }

private:
    void Highlighted(const QStringList& itemTexts);
    void CueEnded(quint64 utterance);
    void Release();
    void SelectionStarted(int characters);
    void SelectionEnded();
    void ApplyHold();
    void OutputStarted(int characters);
    void OutputEnded();
    [[nodiscard]] bool CueEngineReady() const;

    ScanMode& m_scan;
    SpeechFeedback& m_speech;
    std::unique_ptr<ScanTimer> m_gap;
    std::unique_ptr<ScanTimer> m_cueCap;
    std::unique_ptr<ScanTimer> m_selectionCap;
    std::unique_ptr<ScanTimer> m_outputCap;
    quint64 m_cue = 0;            // the cue the step waits for, 0 once it ended
    bool m_cueHold = false;       // the step waits for its cue
    bool m_selectionHold = false; // scanning waits for the selection to be said
    bool m_deferred = false;      // a highlight was shown, unsaid, while the selection was said
    bool m_engineHeld = false;    // what the scan engine was told
    bool m_suspended = false;
};
