/*
 * Builds the German user messages about speech-dispatcher; the silent-service text ends with the
 * install hint, which workers also append to other messages.
 */
#include "platform/speech/speechworker.h"

QString SpeechWorker::InstallHint() {
    return QStringLiteral("Für die Sprachausgabe bitte die Pakete speech-dispatcher, "
                          "speech-dispatcher-espeak-ng und espeak-ng installieren.");
}

QString SpeechWorker::SilentServiceText() {
    return QStringLiteral(
               "Der Sprachdienst speech-dispatcher antwortet nicht; sobald er antwortet, geht es "
               "weiter. ") +
           InstallHint();
}
