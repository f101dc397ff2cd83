// The output text: the select action, the control row, and the commands on the output box.
#include "ui/mainwindow/tform1.h"

#include "features/scanmode.h"
#include "features/sentences.h"
#include "features/speechfeedback.h"
#include "platform/desktop/textsender.h"
#include "settings/sentencesettings.h"
#include "text/selectrule.h"
#include "ui/mainwindow/outputmemo.h"

void TForm1::SelectCurrent() {
    if (!Board || Board->Count == 0)
        return;
    const qint32 row = Board->CurrentRow;
    const qint32 item = Board->CurrentZeile().Current;
    if (row == 0) {
        SelectControlItem(CurrentControlRow().At(item));
    } else if (row == m_predictionRow) {
        SelectSuggestion(item);
    } else if (row == m_sentenceRow) {
        SelectSentence(item);
    } else {
        WriteSelected(SelectedKind::Output, Board->CurrentZeile().CurrentOutput());
        SaySelected(row, item);
    }
    OutputChanged();
    if (m_sentenceRowStale)
        RefreshSentenceRow();
}

// What selecting each item of the control row does. The item is named when chosen, except
// "Sprechen" and "Nochmal", which say a text instead. Only the first three change the text.
void TForm1::SelectControlItem(ControlRow::Kind kind) {
    const qint32 item = Board->CurrentZeile().Current;
    switch (kind) {
    case ControlRow::Kind::Space:
        WriteSelected(SelectedKind::Space);
        break;
    case ControlRow::Kind::DeleteLetter:
        WriteSelected(SelectedKind::DeleteLetter);
        break;
    case ControlRow::Kind::DeleteWord:
        WriteSelected(SelectedKind::DeleteWord);
        break;
    case ControlRow::Kind::Speak:
        WriteSelected(SelectedKind::Nothing);
        VorlesenClick();
        return;
    case ControlRow::Kind::Faster:
        WriteSelected(SelectedKind::Nothing);
        ChangeTempo(0.9);
        break;
    case ControlRow::Kind::Slower:
        WriteSelected(SelectedKind::Nothing);
        ChangeTempo(1.1);
        break;
    case ControlRow::Kind::Remember:
        WriteSelected(SelectedKind::Nothing);
        RememberText();
        break;
    case ControlRow::Kind::Again:
        WriteSelected(SelectedKind::Nothing);
        SayAgain();
        return;
    case ControlRow::Kind::Copy:
        WriteSelected(SelectedKind::Nothing);
        CopyText(Memo1->Text());
        break;
    case ControlRow::Kind::Send:
        WriteSelected(SelectedKind::Nothing);
        SendText(Memo1->Text());
        break;
    case ControlRow::Kind::None:
        WriteSelected(SelectedKind::Nothing);
        break;
    }
    SaySelected(0, item);
}

void TForm1::WriteSelected(SelectedKind kind, const QString& output) {
    Memo1->WriteText(TextAfterSelect(Memo1->Text(), kind, output));
    Memo1->ScrollLines(Memo1->DisplayedLineCount() - 1);
}

// The board is asked again: what ran before may have rebuilt it.
void TForm1::SaySelected(qint32 row, qint32 item) {
    if (Board && row < Board->Count && item < Board->Rows[row]->Count)
        m_speech->ItemSelected(Board->Rows[row]->Text(item));
}

// "Senden" is left out where sending cannot work: a user who scans the row would wait for an
// item that does nothing.
ControlRow TForm1::CurrentControlRow() const {
    const SentenceSettings& sentences = m_sentences->Settings();
    ControlRow::Extras extras;
    extras.speak = m_speech->Settings().ControlItem;
    extras.tempo = m_scan->Settings().TempoControls;
    extras.remember = sentences.RememberItem;
    extras.again = sentences.AgainItem;
    extras.copy = sentences.CopyItem;
    extras.send = sentences.SendItem && m_sender->UnavailableReason().isEmpty();
    return ControlRow(extras);
}

// The chosen extra items go on a line of their own under the other three: those keep their
// places, and the row grows no wider; the extra items wrap onto further lines rather than
// reach out of the window.
void TForm1::AddControlRow() {
    const ControlRow controlRow = CurrentControlRow();
    Board->AddRow(controlRow.Texts(), BoardSize, false, ControlRowColor);
    if (controlRow.HasExtras()) {
        Board->Rows.back()->Wraps = true;
        Board->BreakRow(0, ControlRow::FirstExtra, BoardSize);
    }
}

// A row of a feature, which every user must be able to see whole: it wraps within the window,
// and on a few lines at most, its longest texts shortened, so that it leaves room for the
// board's own rows and the output text.
qint32 TForm1::AddOwnRow(const QStringList& texts, WinColor color) {
    constexpr qint32 mostLines = 3;
    Board->AddRow(texts, BoardSize, false, color);
    Board->Rows.back()->Wraps = true;
    Board->Rows.back()->MostLines = mostLines;
    Board->Layout(BoardSize);
    return Board->Count - 1;
}

void TForm1::NormalizeOutput() {
    Memo1->WriteText(NormalizedOutput(Memo1->Text()));
}

// The text cleared goes into the history, so that a text cleared by mistake can be had back.
void TForm1::DeleteTextClick() {
    m_sentences->Cleared(Memo1->Text());
    Memo1->clear();
    OutputChanged();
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
