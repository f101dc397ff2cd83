#include "text/takentext.h"

#include "text/selectrule.h"

QString TextToTake(const QString& output) {
    QString text = output;
    text.replace(PendingBlank, QLatin1Char(' '));
    return text;
}

namespace {
// Only ordinary blanks go: QString::trimmed() would also take a no-break space or a tab, which
// belong to the text.
QString WithoutBlanksAtTheEnds(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QString OneLineText(const QString& text) {
    QString line = text;
    for (QChar& character : line) {
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    }
    return WithoutBlanksAtTheEnds(line);
}

QString TextToKeep(const QString& output) {
    return WithoutBlanksAtTheEnds(TextToTake(output));
}
