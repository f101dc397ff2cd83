// Where speech-dispatcher does not run, there is no service to ask: it is absent.
#include "platform/speech/speechprobe.h"

SpeechProbe::SpeechProbe(QObject* parent)
    : QObject(parent) {}

SpeechProbe::~SpeechProbe() = default;

bool SpeechProbe::SpawnsOnDemand() {
    return false;
}

void SpeechProbe::IgnoreBrokenPipes() {}

void SpeechProbe::Run(int /*timeoutMs*/) {
    // Never inside Run itself, as elsewhere.
    QTimer::singleShot(0, this, [this] { emit Finished(false, true); });
}
