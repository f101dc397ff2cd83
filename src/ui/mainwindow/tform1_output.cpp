// The output text: the select action and the commands on the output box.
#include "ui/mainwindow/tform1.h"

#include "text/selectrule.h"
#include "ui/mainwindow/outputmemo.h"

void TForm1::SelectCurrent() {
    if (!Board || Board->Count == 0)
        return;
    const qint32 row = Board->CurrentRow;
    const qint32 item = Board->CurrentZeile().Current;
    const bool controlRow = row == 0;
    const SelectedKind kind =
        controlRow ? ControlItemKind(Board->Rows[0]->Current) : SelectedKind::Output;
    const QString output = controlRow ? QString() : Board->CurrentZeile().CurrentOutput();
    Memo1->WriteText(TextAfterSelect(Memo1->Text(), kind, output));
    Memo1->ScrollLines(Memo1->DisplayedLineCount() - 1);
    ChangeTempoIfChosen(row, item);
    SpeakSelected(row, item);
}

void TForm1::NormalizeOutput() {
    Memo1->WriteText(NormalizedOutput(Memo1->Text()));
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
