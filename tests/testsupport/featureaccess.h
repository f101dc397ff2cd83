#pragma once

#include "ui/features/dwell/dwellfeature.h"
#include "ui/features/prediction/predictionfeature.h"
#include "ui/features/scanning/scanfeature.h"
#include "ui/features/sentences/sentencefeature.h"
#include "ui/features/speech/speechfeature.h"
#include "ui/mainwindow/tform1.h"

#include <QCoreApplication>

#include <cstdlib>

// A feature of the main window, as the window hosts it: tests reach a feature's objects, its
// setup window and its menu entries through it.
template <class Feature> Feature& FeatureOf(TForm1& form) {
    auto* feature = form.findChild<Feature*>();
    if (!feature)
        std::abort();
    return *feature;
}

// A feature whose items or row changed has the board built anew at the next turn of the event
// loop: this lets that turn come.
inline void LetBoardFollow() {
    QCoreApplication::processEvents();
}
