#pragma once

#include <QString>

// The beginning of a text that fits where at most `characters` characters can be shown: the
// text itself when it fits, else its beginning without blanks at the end, then "…". A character
// outside the basic plane is never cut in two. Below two characters only "…" is left.
[[nodiscard]] QString ShortenedText(const QString& text, qsizetype characters);
