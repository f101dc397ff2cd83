/*
 * Reads the port, the debounce delay and the device names, and writes back the first two.
 */
#include "settings/serialsettings.h"

#include "settings/inifile.h"

#include <algorithm>

namespace {
const QString Section = QStringLiteral("RS232");
const QString PortKey = QStringLiteral("Port");
const QString DelayKey = QStringLiteral("Prellzeit");
} // namespace

// Limits the value in 64 bits before narrowing to int, so 5000000000 gives 500 instead of a
// wrapped number.
int SerialSettings::BoundDelay(qint64 milliseconds) {
    return int(std::clamp<qint64>(milliseconds, ShortestDelay, LongestDelay));
}

SerialSettings SerialSettings::Read(const IniFile& file) {
    SerialSettings settings;
    settings.Port = file.ReadInteger(Section, PortKey, DefaultPort);
    settings.Prellzeit = BoundDelay(file.ReadInteger(Section, DelayKey, DefaultDelay));
    // COM1 lands at index 0. Trimming turns a name of blanks alone into an empty one, which means
    // the system's device.
    for (qint32 n = 1; n <= PortCount; ++n)
        settings.Devices[size_t(n - 1)] =
            file.ReadString(Section, QStringLiteral("COM%1").arg(n), QString()).trimmed();
    return settings;
}

void SerialSettings::Write(IniFile& file) const {
    file.WriteInteger(Section, PortKey, Port);
    file.WriteInteger(Section, DelayKey, Prellzeit);
}
