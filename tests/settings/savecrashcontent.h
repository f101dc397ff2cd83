#pragma once

#include <QList>
#include <QString>

// What the save-crash test and its saving process write: a settings file of some 30 KB whose
// every value names the generation of the save, so that a file mixed from two saves shows.
namespace SaveCrashContent {

struct Entry {
    QString section;
    QString key;
    QString value;
};

inline constexpr int kRows = 300;

[[nodiscard]] inline QList<Entry> Entries(int generation) {
    const QString number = QString::number(generation);
    QList<Entry> entries;
    entries.append({QStringLiteral("System"), QStringLiteral("Generation"), number});
    for (int row = 1; row <= kRows; ++row) {
        entries.append({QStringLiteral("Tafel"), QStringLiteral("Zeile%1_Text").arg(row),
                        QStringLiteral("Generation %1 Zeile %2;ja;nein;bitte;danke;Gr\u00fc\u00dfe;"
                                       "Tsch\u00fc\u00df;\u20ac")
                            .arg(number)
                            .arg(row)});
    }
    entries.append({QStringLiteral("Tafel"), QStringLiteral("Generation"), number});
    return entries;
}

} // namespace SaveCrashContent
