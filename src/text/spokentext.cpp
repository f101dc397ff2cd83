/*
 * Turns marks into blanks for speech; simplified() then trims and merges them.
 */
#include "text/spokentext.h"

QString SpokenOutput(const QString& output) {
    QString spoken = output;
    spoken.replace(QLatin1Char('_'), QLatin1Char(' '));
    return spoken.simplified();
}

QString SpokenItem(const QString& itemText) {
    // Tested first, as SpokenOutput would leave "_" empty.
    if (itemText == QStringLiteral("_"))
        return QStringLiteral("Leerzeichen");
    return SpokenOutput(itemText);
}
