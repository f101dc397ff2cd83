#pragma once

#include <QList>

class Feature;
class FeatureHost;
class QObject;

// Every feature of the program, made once at start, in the order of their menu entries; each
// reads its own settings as it is made.
[[nodiscard]] QList<Feature*> MakeFeatures(FeatureHost& host, QObject* parent);
