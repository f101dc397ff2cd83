// The output text: the select action and the commands on the output box.
#include "ui/tform1.h"

#include "text/delimitedlist.h"
#include "ui/outputmemo.h"

namespace {
enum ControlItem { Space = 0, DeleteLetter = 1, DeleteWord = 2, Speak = 3 };
constexpr QChar PendingBlank = QLatin1Char('_');
} // namespace

void TForm1::SelectCurrent() {
    if (!Board || Board->Count == 0)
        return;
    QString text = Memo1->toPlainText();
    const qint32 row = Board->CurrentRow;
    const qint32 item = Board->CurrentZeile().Current;
    if (Board->CurrentRow != 0) {
        text += Board->CurrentZeile().CurrentOutput();
    } else {
        switch (Board->Rows[0]->Current) {
        case Space:
            text += PendingBlank;
            break;
        case DeleteLetter:
            // A letter outside the basic plane (from a UTF-8 settings file) is two code units.
            text.chop(text.size() >= 2 && text.back().isLowSurrogate() &&
                              text[text.size() - 2].isHighSurrogate()
                          ? 2
                          : 1);
            break;
        case DeleteWord:
            if (text.endsWith(PendingBlank))
                text.chop(1);
            WordList = SplitDelimited(text, WordListDelimiter);
            if (!WordList.isEmpty())
                WordList.removeLast();
            text = JoinDelimited(WordList, WordListDelimiter);
            break;
        case Speak:
            VorlesenClick(); // the text stays as it is
            break;
        default:
            break;
        }
    }
    Memo1->WriteText(text);
    NormalizeOutput();
    Memo1->ScrollLines(Memo1->DisplayedLineCount() - 1);
    SpeakSelected(row, item);
}

// Every "_" but a final one, the mark of a pending blank, is shown as a blank.
void TForm1::NormalizeOutput() {
    QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return;
    const bool pending = text.endsWith(PendingBlank);
    text.replace(PendingBlank, QLatin1Char(' '));
    if (pending)
        text[text.size() - 1] = PendingBlank;
    Memo1->WriteText(text);
}

void TForm1::DeleteTextClick() {
    Memo1->clear();
}

void TForm1::AgtGrClick() {
    ChangeOutputFont(+1);
}

void TForm1::AgtKlClick() {
    ChangeOutputFont(-1);
}

void TForm1::ChangeOutputFont(int step) {
    const int last = int(OutputFontSizes.size()) - 1;
    if ((step > 0 && OutputFontIdx < last) || (step < 0 && OutputFontIdx > 0))
        OutputFontIdx += step;
    ApplyOutputFont();
    AgtGr->setEnabled(OutputFontIdx < last);
    AgtKl->setEnabled(OutputFontIdx > 0);
}

void TForm1::ApplyOutputFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setBold(true);
    font.setPointSize(OutputFontSizes.at(OutputFontIdx));
    Memo1->setFont(font);
}
