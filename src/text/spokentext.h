#pragma once

#include <QString>

// What is handed to the speech engine: the output text as the user sees it, every "_" a
// blank; an item's text, with the space item named, since a voice would read "_" as a sign.
[[nodiscard]] QString SpokenOutput(const QString& output);
[[nodiscard]] QString SpokenItem(const QString& itemText);
