// Saved sentences, the history and taking the text elsewhere in the main window: the row of
// sentences on the board, the control row's "Merken", "Nochmal", "Kopieren" and "Senden", the
// menu's "Kopieren", "Senden" and "Verlauf", the settings in force and their setup window.
#include "ui/mainwindow/tform1.h"

#include "features/scanmode.h"
#include "features/sentences.h"
#include "features/speechfeedback.h"
#include "platform/desktop/textsender.h"
#include "settings/inifile.h"
#include "settings/sentencesettings.h"
#include "text/shortenedtext.h"
#include "text/takentext.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/setup/tsentencesetupform.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/outerbounds.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {
// Both lie beside the settings file.
const QString SentencesFileName = QStringLiteral("Zeigwort-Saetze.txt");
const QString HistoryFileName = QStringLiteral("Zeigwort-Verlauf.txt");
const QString ClearHistoryQuestion = QStringLiteral("Den Verlauf löschen?");
// Following the active window waits until the first picture has long been up.
constexpr int WatchWindowsAfterMs = 1000;
// A history entry in the menu shows this many characters, so that the menu stays narrow.
constexpr int HistoryMenuCharacters = 61;

// The entry's caption: the text's beginning, its "&" kept as a character, not a shortcut.
QString HistoryMenuText(const QString& text) {
    return ShortenedText(text, HistoryMenuCharacters)
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

void TForm1::CreateSentences() {
    m_sentences = new Sentences(this);
    connect(m_sentences, &Sentences::SentencesChanged, this, &TForm1::SentencesChanged);
    connect(m_sentences, &Sentences::Problem, this, &TForm1::ShowProblem);
    m_sender = TextSender::Create(this);

    auto command = [this](QAction* action, const QString& name, void (TForm1::*handler)()) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, handler] { ReportErrors(this, [this, handler] { (this->*handler)(); }); });
    };
    SaetzeSetup1 = new QAction(QStringLiteral("Sätze-Setup"), this);
    command(SaetzeSetup1, QStringLiteral("SaetzeSetup1"), &TForm1::SaetzeSetup1Click);
    Setup1->insertAction(Speichern, SaetzeSetup1);

    Kopieren1 = new QAction(QStringLiteral("Kopieren"), this);
    command(Kopieren1, QStringLiteral("Kopieren1"), &TForm1::KopierenClick);
    // After the entries that were there before, which keep their places in a narrow window.
    MainMenu1->addAction(Kopieren1);
    Senden1 = new QAction(QStringLiteral("Senden"), this);
    command(Senden1, QStringLiteral("Senden1"), &TForm1::SendenClick);
    MainMenu1->addAction(Senden1);
    UpdateSendCommand();

    Verlauf1 = new QMenu(QStringLiteral("Verlauf"), this);
    Verlauf1->setObjectName(QStringLiteral("Verlauf1"));
    // A shortened entry shows its whole text when pointed at.
    Verlauf1->setToolTipsVisible(true);
    MainMenu1->addMenu(Verlauf1);
    connect(Verlauf1, &QMenu::aboutToShow, this, &TForm1::FillHistoryMenu);
    ShowMenuCommands();
}

// Shown only when chosen: the entries before them stay where they always were.
void TForm1::ShowMenuCommands() {
    const bool shown = m_sentences->Settings().MenuCommands;
    for (QAction* action : {Kopieren1, Senden1, Verlauf1->menuAction()})
        action->setVisible(shown);
    WidenForMenuBar();
}

// The designed window has room for the entries of the menu bar it always had, not for the
// commands added after them: rather than hide "Info" and those behind the bar's overflow
// button, the window is kept as wide as its bar needs (never wider than the screen). A window as
// wide already stays as it is.
void TForm1::WidenForMenuBar() {
    int least = 0;
    if (m_sentences->Settings().MenuCommands)
        least = qMin(MainMenu1->sizeHint().width(), screen()->availableGeometry().width());
    m_outerBounds->SetLeastInsideWidth(least);
}

void TForm1::AttachSentenceSetup(TSentenceSetupForm* sentenceSetupForm) {
    SentenceSetupForm = sentenceSetupForm;
    if (SentenceSetupForm)
        connect(SentenceSetupForm, &TSentenceSetupForm::SettingsConfirmed, this,
                &TForm1::ApplySentenceSettings);
}

void TForm1::SaetzeSetup1Click() {
    ShowModal(SentenceSetupForm);
}

// Read once, at start; a file without the section leaves everything off, and then neither the
// sentence file nor the history file is touched.
void TForm1::LoadSentenceSettings() {
    m_sentences->SetPaths(IniDir + SentencesFileName, IniDir + HistoryFileName);
    const QString path = IniFileName();
    if (QFileInfo::exists(path))
        m_sentences->SetSettings(SentenceSettings::Read(IniFile(path)));
    ShowMenuCommands();
}

void TForm1::ApplySentenceSettings(const SentenceSettings& settings) {
    const SentenceSettings before = m_sentences->Settings();
    const bool rowChanges =
        before.Enabled != settings.Enabled ||
        (settings.Enabled && (before.Count != settings.Count || before.Row != settings.Row)) ||
        before.RememberItem != settings.RememberItem || before.AgainItem != settings.AgainItem ||
        before.CopyItem != settings.CopyItem || before.SendItem != settings.SendItem;
    // The board is built anew below: the old row must not be refilled on the way.
    if (rowChanges)
        m_sentenceRow = -1;
    m_sentences->SetSettings(settings);
    ShowMenuCommands();
    WatchWindowsWhenWanted();
    if (rowChanges)
        RebuildControlRow();
}

void TForm1::UseTextSender(std::unique_ptr<TextSender> sender) {
    const bool couldSend = m_sender->UnavailableReason().isEmpty();
    m_sender = std::move(sender);
    const bool canSend = m_sender->UnavailableReason().isEmpty();
    m_windowsWatched = false;
    WatchWindowsWhenWanted();
    UpdateSendCommand();
    if (couldSend != canSend && m_sentences->Settings().SendItem)
        RebuildControlRow();
}

void TForm1::StartWatchingWindows() {
    QTimer::singleShot(WatchWindowsAfterMs, this, [this] {
        m_firstPictureLongUp = true;
        WatchWindowsWhenWanted();
    });
}

// "Senden" needs to know the window that was active before this one: followed once sending can
// be chosen (by its item or its menu entry), never on the way to the first picture, and only
// where sending can work at all.
void TForm1::WatchWindowsWhenWanted() {
    const SentenceSettings& settings = m_sentences->Settings();
    if (m_windowsWatched || !m_firstPictureLongUp ||
        !(settings.SendItem || settings.MenuCommands) || !m_sender->UnavailableReason().isEmpty())
        return;
    m_windowsWatched = true;
    m_sender->Watch();
}

void TForm1::UpdateSendCommand() {
    const QString reason = m_sender->UnavailableReason();
    Senden1->setEnabled(reason.isEmpty());
    Senden1->setToolTip(reason);
}

void TForm1::AddSentenceRow() {
    const QStringList texts = m_sentences->RowTexts();
    m_sentenceRow = AddOwnRow(texts, SentenceRowColor);
    m_rowSentences.clear();
    for (int box = 0; box < texts.size(); ++box)
        m_rowSentences << m_sentences->SentenceAt(box);
    m_sentenceRowStale = false;
}

// The whole sentence is written and said, not the beginning its box shows; a box without a
// sentence selects nothing: the text stays and nothing is said. The sentence is the one the
// user saw in the box, also when the list changed meanwhile.
void TForm1::SelectSentence(qint32 item) {
    const QString sentence = m_rowSentences.value(item);
    if (sentence.isEmpty())
        return;
    WriteSelected(SelectedKind::Sentence, sentence);
    m_speech->ItemSelected(sentence);
}

// A new list shows at once, but not under the user's eyes: while the highlight is in the row,
// it waits for the next select.
void TForm1::SentencesChanged() {
    if (!Board || m_sentenceRow < 0)
        return;
    if (Board->CurrentRow == m_sentenceRow) {
        m_sentenceRowStale = true;
        return;
    }
    RefreshSentenceRow();
}

void TForm1::RefreshSentenceRow() {
    m_sentenceRowStale = false;
    if (!Board || m_sentenceRow < 0 || m_sentenceRow >= Board->Count)
        return;
    const QStringList texts = m_sentences->RowTexts();
    if (texts.size() != Board->Rows[m_sentenceRow]->Count) {
        RebuildControlRow();
        return;
    }
    Board->ReplaceTexts(m_sentenceRow, texts, BoardSize);
    m_rowSentences.clear();
    for (int box = 0; box < texts.size(); ++box)
        m_rowSentences << m_sentences->SentenceAt(box);
    FitBoardBox();
}

// "Merken": the text stays as it is; the sentence shows in the row at once.
void TForm1::RememberText() {
    m_sentences->Remember(Memo1->Text());
}

// "Nochmal" says again the last text said aloud (a text only cleared was never heard), as
// "Sprechen" says the text: without a working engine, or with nothing said yet, it does nothing.
void TForm1::SayAgain() {
    if (!m_speech->Usable())
        return;
    const QString last = m_sentences->LastSaid();
    if (!last.isEmpty())
        m_speech->SpeakOutput(last);
}

void TForm1::CopyText(const QString& output) {
    const QString text = TextToTake(output);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// Sending takes seconds at worst and goes on from the event loop: a second "Senden" meanwhile
// does nothing, and one-switch scanning waits for it, as it waits for spoken text. What went
// wrong is told as the other messages are: held back while one switch works the board.
void TForm1::SendText(const QString& output) {
    const QString text = TextToTake(output);
    if (text.isEmpty() || m_sender->Busy())
        return;
    ScanEngine& scan = m_scan->Engine();
    const bool hold = m_scan->IsRunning() && !scan.IsSuspended();
    if (hold)
        scan.Suspend();
    connect(
        m_sender.get(), &TextSender::Finished, this,
        [this, hold](const QString& problem) {
            if (hold)
                m_scan->Engine().Resume();
            if (!problem.isEmpty())
                ShowProblem(problem);
        },
        Qt::SingleShotConnection);
    m_sender->Send(text, windowHandle());
}

void TForm1::KopierenClick() {
    CopyText(Memo1->Text());
}

void TForm1::SendenClick() {
    SendText(Memo1->Text());
}

// Filled anew at each showing: the history, most recent first, each entry with what can be
// done with it.
void TForm1::FillHistoryMenu() {
    Verlauf1->clear();
    // The entries' submenus are children of the menu: clear() leaves them.
    qDeleteAll(Verlauf1->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    const QStringList history = m_sentences->History();
    for (const QString& text : history) {
        QMenu* entry = Verlauf1->addMenu(HistoryMenuText(text));
        entry->menuAction()->setToolTip(text);
        QAction* intoText = entry->addAction(QStringLiteral("In den Text"));
        intoText->setObjectName(QStringLiteral("InDenText"));
        connect(intoText, &QAction::triggered, this,
                [this, text] { ReportErrors(this, [this, &text] { HistoryIntoText(text); }); });
        QAction* remember = entry->addAction(QStringLiteral("Zu den Sätzen"));
        remember->setObjectName(QStringLiteral("ZuDenSaetzen"));
        connect(remember, &QAction::triggered, this, [this, text] {
            ReportErrors(this, [this, &text] { m_sentences->Remember(text); });
        });
    }
    if (history.isEmpty()) {
        QAction* empty = Verlauf1->addAction(QStringLiteral("(leer)"));
        empty->setObjectName(QStringLiteral("VerlaufLeer"));
        empty->setEnabled(false);
    }
    Verlauf1->addSeparator();
    QAction* clear = Verlauf1->addAction(QStringLiteral("Verlauf löschen"));
    clear->setObjectName(QStringLiteral("VerlaufLoeschen"));
    clear->setEnabled(!history.isEmpty());
    connect(clear, &QAction::triggered, this,
            [this] { ReportErrors(this, [this] { VerlaufLoeschenClick(); }); });
}

// A text of the history goes into the text as a selected sentence does, without being said:
// the carer chose it from the menu.
void TForm1::HistoryIntoText(const QString& text) {
    WriteSelected(SelectedKind::Sentence, text);
    OutputChanged();
    if (m_sentenceRowStale)
        RefreshSentenceRow();
}

void TForm1::VerlaufLoeschenClick() {
    if (AskYesNo(this, ClearHistoryQuestion))
        m_sentences->ClearHistory();
}
