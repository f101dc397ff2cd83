#pragma once

#include "settings/inifile.h"
#include "settings/parsedinicache.h"

#include <QObject>
#include <QString>

#include <utility>

// The settings file of the program, one object for all its sections: each section is read as
// its settings value from one parse of the file as it is on disk (parsed again only once the
// file changed, by the program or by hand), and written by this object alone, which tells who
// holds a section that it changed.
//
// A section's value type reads itself with `static Value Read(const IniFile&, ...)` and writes
// itself with `void Write(IniFile&) const`; it names its section in `static const QString
// Section`. The file rules are IniFile's: an atomic replace that keeps the file's encoding and
// line ends, and SettingsWriteError for a file that cannot be written.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(QString path, QObject* parent = nullptr);
    // Parses shared through that cache (tests count them there).
    SettingsStore(QString path, ParsedIniCache& cache, QObject* parent = nullptr);

    [[nodiscard]] const QString& Path() const { return m_path; }

    // The section as the file holds it now; defaults where the file has nothing.
    template <class Value, class... Context> [[nodiscard]] Value Read(Context&&... context) const {
        const IniFile ini(m_path, m_cache);
        return Value::Read(ini, std::forward<Context>(context)...);
    }

    // Writes the whole section; throws SettingsWriteError and then changes and signals nothing.
    template <class Value> void Write(const Value& value) { Write<Value>(value, &Value::Write); }

    // Writes the part of a section that its value's member function part writes (as
    // ScanSettings::WriteStepTimes): the same file rules, the same signal.
    template <class Value> void Write(const Value& value, void (Value::*part)(IniFile&) const) {
        IniFile ini(m_path, m_cache);
        (value.*part)(ini);
        ini.Close();
        emit SectionChanged(Value::Section);
    }

signals:
    // A section was written through this object; it holds what was written.
    void SectionChanged(const QString& section);

private:
    QString m_path;
    ParsedIniCache& m_cache;
};
