#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// Cuts a text into items at the delimiter and at runs of blanks (codes 1 to 32); an item that
// begins with a double quote is quoted, with "" standing for one quote character.
[[nodiscard]] QStringList SplitDelimited(QStringView text, QChar delimiter);

// Joins items with the delimiter, quoting those that hold a blank, a quote or the delimiter;
// SplitDelimited of the result gives the items back.
[[nodiscard]] QString JoinDelimited(const QStringList& items, QChar delimiter);
