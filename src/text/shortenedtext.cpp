/*
 * Cuts an overlong text, counted in UTF-16 units.
 */
#include "text/shortenedtext.h"

QString ShortenedText(const QString& text, qsizetype characters) {
    if (text.size() <= characters)
        return text;
    // One place goes to the ellipsis: "Guten Tag" at 7 becomes "Guten…".
    qsizetype cut = qMax<qsizetype>(0, characters - 1);
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    QString shortened = text.left(cut);
    while (shortened.endsWith(QLatin1Char(' ')))
        shortened.chop(1);
    return shortened + QChar(0x2026);
}
