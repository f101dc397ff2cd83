#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, exactly and in both directions: every byte has a character, so a
// file read and written back through it is byte-identical. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, as
// Windows itself converts them.
namespace Windows1252 {

[[nodiscard]] QString Decode(QByteArrayView bytes);

// Whether every character of the text has a byte in the code page.
[[nodiscard]] bool CanEncode(QStringView text);

// Appends the bytes of the text; a character without a byte becomes '?' (check CanEncode first).
void AppendEncoded(QStringView text, QByteArray& out);

} // namespace Windows1252
