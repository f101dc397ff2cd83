#include "ui/features/featureregistry.h"

#include "ui/features/callforhelp/callforhelpfeature.h"
#include "ui/features/dwell/dwellfeature.h"
#include "ui/features/partner/partnerfeature.h"
#include "ui/features/prediction/predictionfeature.h"
#include "ui/features/scanning/scanfeature.h"
#include "ui/features/sentences/sentencefeature.h"
#include "ui/features/speech/speechfeature.h"

QList<Feature*> MakeFeatures(FeatureHost& host, QObject* parent) {
    return {
        new ScanFeature(host, parent),       new SpeechFeature(host, parent),
        new PredictionFeature(host, parent), new SentenceFeature(host, parent),
        new DwellFeature(host, parent),      new CallForHelpFeature(host, parent),
        new PartnerFeature(host, parent),
    };
}
