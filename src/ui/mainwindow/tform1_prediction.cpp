// Word prediction in the main window: the row of suggested words on the board, what selecting
// one of them does, the settings in force and the messages about the file of learned words.
#include "ui/mainwindow/tform1.h"

#include "features/wordprediction.h"
#include "settings/predictionsettings.h"
#include "settings/settingsstore.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/setup/tpredictionsetupform.h"
#include "ui/widgets/messageboxes.h"

#include <QFileInfo>
#include <QMenu>

namespace {
// The learned words lie beside the settings file.
const QString UserWordsFileName = QStringLiteral("Zeigwort-Woerter.txt");
constexpr std::chrono::milliseconds StartPredictionAfter{400};
} // namespace

void TForm1::CreatePrediction() {
    m_prediction = new WordPrediction(this);
    // Reading the base data takes a processor for a while: the first picture comes first.
    m_prediction->SetLoadDelay(StartPredictionAfter);
    connect(m_prediction, &WordPrediction::BaseDataLoaded, this, &TForm1::PredictionBaseLoaded);
    connect(m_prediction, &WordPrediction::Problem, this, &TForm1::ShowProblem);

    VorhersageSetup1 = new QAction(QStringLiteral("Vorhersage-Setup"), this);
    VorhersageSetup1->setObjectName(QStringLiteral("VorhersageSetup1"));
    Setup1->insertAction(Speichern, VorhersageSetup1);
    connect(VorhersageSetup1, &QAction::triggered, this,
            [this] { ReportErrors(this, [this] { VorhersageSetup1Click(); }); });
}

void TForm1::AttachPredictionSetup(TPredictionSetupForm* predictionSetupForm) {
    PredictionSetupForm = predictionSetupForm;
    if (PredictionSetupForm)
        connect(PredictionSetupForm, &TPredictionSetupForm::SettingsConfirmed, this,
                &TForm1::ApplyPredictionSettings);
}

void TForm1::VorhersageSetup1Click() {
    ShowModal(PredictionSetupForm);
}

// Read once, at start; a file without the section leaves prediction off, and then neither the
// file of learned words nor the base data is touched.
void TForm1::LoadPredictionSettings() {
    m_prediction->SetUserWordsPath(IniDir + UserWordsFileName);
    const QString path = IniFileName();
    if (QFileInfo::exists(path))
        m_prediction->SetSettings(m_settingsFile->Read<PredictionSettings>());
}

void TForm1::ApplyPredictionSettings(const PredictionSettings& settings) {
    const PredictionSettings before = m_prediction->Settings();
    m_prediction->SetSettings(settings);
    const bool rowChanges =
        before.Enabled != settings.Enabled ||
        (settings.Enabled && (before.Count != settings.Count || before.Row != settings.Row));
    if (rowChanges)
        RebuildControlRow();
}

void TForm1::AddPredictionRow() {
    m_predictionRow = AddOwnRow(m_prediction->Suggestions(Memo1->Text()), PredictionRowColor);
}

// A box without a word selects nothing: the text stays and nothing is said.
void TForm1::SelectSuggestion(qint32 item) {
    const QString word = Board->Rows[m_predictionRow]->Text(item);
    if (word.isEmpty())
        return;
    WriteSelected(SelectedKind::Word, word);
    SaySelected(m_predictionRow, item);
}

// After each change of the output text. The suggestions change here only, never while the
// highlight moves, so that the user scans a row that stays as it is.
void TForm1::OutputChanged() {
    if (!m_prediction->Settings().Enabled)
        return;
    m_prediction->TextChanged(Memo1->Text());
    RefreshPredictionRow();
}

void TForm1::RefreshPredictionRow() {
    if (!Board || m_predictionRow < 0 || m_predictionRow >= Board->Count)
        return;
    Board->ReplaceTexts(m_predictionRow, m_prediction->Suggestions(Memo1->Text()), BoardSize);
    FitBoardBox();
}

// Better suggestions, but not under the user's eyes: in the row being scanned they wait for
// the next change of the text.
void TForm1::PredictionBaseLoaded() {
    if (Board && Board->CurrentRow != m_predictionRow)
        RefreshPredictionRow();
}
