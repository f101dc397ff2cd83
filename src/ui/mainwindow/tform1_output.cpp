// The output text: the select action, the control row, and the commands on the output box.
#include "ui/mainwindow/tform1.h"

#include "text/controlrow.h"
#include "text/selectrule.h"
#include "ui/mainwindow/contributions.h"
#include "ui/mainwindow/outputmemo.h"

// A box of a feature's row or one of the control row's extra items goes to the feature that
// brought it; the board's own rows and the first three control items are the window's.
void TForm1::SelectCurrent() {
    if (!Board || Board->Count == 0)
        return;
    const qint32 row = Board->CurrentRow;
    const qint32 item = Board->CurrentZeile().Current;
    if (!m_contributions->SelectStarted(row, item)) {
        if (row == 0) {
            SelectBasicControl(item);
        } else {
            WriteSelected(SelectedKind::Output, Board->CurrentZeile().CurrentOutput());
            SaySelected(row, item);
        }
    }
    m_contributions->SelectDone();
}

// The three items every control row starts with change the text; an item past the row's end
// leaves it as it was. Each is named when chosen.
void TForm1::SelectBasicControl(qint32 item) {
    constexpr SelectedKind basicKinds[] = {SelectedKind::Space, SelectedKind::DeleteLetter,
                                           SelectedKind::DeleteWord};
    WriteSelected(item >= 0 && item < ControlRow::FirstExtra ? basicKinds[item]
                                                             : SelectedKind::Nothing);
    SaySelected(0, item);
}

void TForm1::WriteSelected(SelectedKind kind, const QString& output) {
    Memo1->WriteText(TextAfterSelect(Memo1->Text(), kind, output));
    Memo1->ScrollLines(Memo1->DisplayedLineCount() - 1);
}

// The board is asked again: what ran before may have rebuilt it.
void TForm1::SaySelected(qint32 row, qint32 item) {
    if (Board && row < Board->Count && item < Board->Rows[row]->Count)
        m_contributions->Say(Board->Rows[row]->Text(item));
}

// The chosen extra items go on a line of their own under the other three: those keep their
// places, and the row grows no wider; the extra items wrap onto further lines rather than
// reach out of the window.
void TForm1::AddControlRow() {
    QStringList texts = ControlRow::BasicTexts();
    for (const ControlItem& item : m_contributions->ShowControlItems())
        texts << item.text;
    Board->AddRow(texts, BoardSize, false, ControlRowColor);
    if (texts.size() > ControlRow::FirstExtra) {
        Board->Rows.back()->Wraps = true;
        Board->BreakRow(0, ControlRow::FirstExtra, BoardSize);
    }
}

void TForm1::NormalizeOutput() {
    Memo1->WriteText(NormalizedOutput(Memo1->Text()));
}

// The features hear of the text cleared (the history keeps it, so that a text cleared by
// mistake can be had back).
void TForm1::DeleteTextClick() {
    const QString before = Memo1->Text();
    Memo1->clear();
    m_contributions->TextCleared(before);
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
