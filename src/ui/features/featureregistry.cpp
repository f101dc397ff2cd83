#include "ui/features/featureregistry.h"

#include "ui/features/joystick/joystickfeature.h"
#include "ui/features/prediction/predictionfeature.h"
#include "ui/features/scanning/scanfeature.h"
#include "ui/features/sentences/sentencefeature.h"
#include "ui/features/speech/speechfeature.h"

QList<Feature*> MakeFeatures(FeatureHost& host, QObject* parent) {
    return {
        new ScanFeature(host, parent),       new SpeechFeature(host, parent),
        new PredictionFeature(host, parent), new SentenceFeature(host, parent),
        new JoystickFeature(host, parent),
    };
}
