/*
 * Creates the features and returns them in the order the menu uses. All but the letter row are
 * made here with the given parent; the letter row is fetched from the prediction feature.
 */
#include "ui/features/featureregistry.h"

#include "ui/features/callforhelp/callforhelpfeature.h"
#include "ui/features/dwell/dwellfeature.h"
#include "ui/features/joystick/joystickfeature.h"
#include "ui/features/partner/partnerfeature.h"
#include "ui/features/prediction/letterrowfeature.h"
#include "ui/features/prediction/predictionfeature.h"
#include "ui/features/scanning/scanfeature.h"
#include "ui/features/sentences/sentencefeature.h"
#include "ui/features/speech/speechfeature.h"

QList<Feature*> MakeFeatures(FeatureHost& host, QObject* parent) {
    auto* scan = new ScanFeature(host, parent);
    auto* speech = new SpeechFeature(host, parent);
    // Kept in a variable because the list needs it twice: for itself and for its letter row.
    auto* prediction = new PredictionFeature(host, parent);
    return {
        scan,
        speech,
        prediction,
        &prediction->LetterRow(), // right after the prediction row, at its place
        new SentenceFeature(host, parent),
        new JoystickFeature(host, parent),
        new DwellFeature(host, parent),
        new CallForHelpFeature(host, parent),
        new PartnerFeature(host, parent),
    };
}
