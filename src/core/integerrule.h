#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The rule by which texts become 32-bit integers: decimal with an optional sign and leading
// zeros, or hexadecimal after "$", "x", "X", "0x" or "0X" (at most eight digits, taken as a
// signed 32-bit value). Leading spaces are skipped; anything after the last digit fails.
[[nodiscard]] std::optional<qint32> ParseInteger(QStringView text);

// ParseInteger, throwing ConvertError "'<text>' ist kein gültiger Integerwert" on failure.
[[nodiscard]] qint32 StrToInt(const QString& text);
