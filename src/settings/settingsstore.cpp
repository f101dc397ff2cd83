/*
 * Sets up the store with its path and a parse cache held by reference, which must outlive it.
 */
#include "settings/settingsstore.h"

SettingsStore::SettingsStore(QString path, QObject* parent)
    : SettingsStore(std::move(path), ParsedIniCache::Shared(), parent) {}

SettingsStore::SettingsStore(QString path, ParsedIniCache& cache, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_cache(cache) {}
