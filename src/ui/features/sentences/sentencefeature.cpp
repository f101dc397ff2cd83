#include "ui/features/sentences/sentencefeature.h"

#include "features/scanmode.h"
#include "features/sentences.h"
#include "platform/desktop/textsender.h"
#include "settings/sentencesettings.h"
#include "settings/settingsstore.h"
#include "text/controlrow.h"
#include "text/shortenedtext.h"
#include "text/takentext.h"
#include "ui/setup/tsentencesetupform.h"
#include "ui/widgets/messageboxes.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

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

SentenceFeature::SentenceFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent)
    , m_sentences(new Sentences(this))
    , m_sender(TextSender::Create(this))
    , m_setupWindow([this] {
        auto window = std::make_unique<TSentenceSetupForm>(
            *m_sentences, [this] { return m_sender->UnavailableReason(); },
            [this] { return m_sentences->Settings(); },
            [this](const SentenceSettings& value) { Host().SettingsFile().Write(value); });
        connect(window.get(), &TSentenceSetupForm::SettingsConfirmed, this,
                &SentenceFeature::ApplySettings);
        return window;
    }) {
    // A new list shows at once, but not under the user's eyes: while the highlight is in the
    // row, it waits for the next select.
    connect(m_sentences, &Sentences::SentencesChanged, this, &Feature::RowTextsChanged);
    connect(m_sentences, &Sentences::Problem, this, &Feature::Problem);

    SaetzeSetup1 =
        NewFeatureCommand(this, host, QStringLiteral("SaetzeSetup1"), QStringLiteral("Sätze-Setup"),
                          [this] { m_setupWindow.Show(); });
    Kopieren1 = NewFeatureCommand(this, host, QStringLiteral("Kopieren1"),
                                  QStringLiteral("Kopieren"), [this] { KopierenClick(); });
    Senden1 = NewFeatureCommand(this, host, QStringLiteral("Senden1"), QStringLiteral("Senden"),
                                [this] { SendenClick(); });
    UpdateSendCommand();
    Verlauf1 = new QMenu(QStringLiteral("Verlauf"), host.Window());
    Verlauf1->setObjectName(QStringLiteral("Verlauf1"));
    // A shortened entry shows its whole text when pointed at.
    Verlauf1->setToolTipsVisible(true);
    connect(Verlauf1, &QMenu::aboutToShow, this, &SentenceFeature::FillHistoryMenu);
}

SentenceFeature::~SentenceFeature() = default;

// "Senden" is left out where sending cannot work: a user who scans the row would wait for an
// item that does nothing. "Nochmal" says a text instead of its name.
QList<ControlItem> SentenceFeature::ControlItems() {
    const SentenceSettings& settings = m_sentences->Settings();
    auto item = [](ControlRow::Kind kind, std::function<void()> select, bool speaksItself = false) {
        return ControlItem{ControlRow::Text(kind), int(kind), speaksItself, std::move(select)};
    };
    QList<ControlItem> items;
    if (settings.RememberItem)
        items << item(ControlRow::Kind::Remember, [this] { m_sentences->Remember(Host().Text()); });
    if (settings.AgainItem)
        items << item(
            ControlRow::Kind::Again, [this] { SayAgain(); }, true);
    if (settings.CopyItem)
        items << item(ControlRow::Kind::Copy, [this] { CopyText(Host().Text()); });
    if (settings.SendItem && CanSend())
        items << item(ControlRow::Kind::Send, [this] { SendText(Host().Text()); });
    return items;
}

FeatureRow SentenceFeature::Row() const {
    const SentenceSettings& settings = m_sentences->Settings();
    return {settings.Enabled, settings.Row, 1, settings.Count, RowColor};
}

QStringList SentenceFeature::RowTexts() {
    const QStringList texts = m_sentences->RowTexts();
    m_rowSentences.clear();
    for (int box = 0; box < texts.size(); ++box)
        m_rowSentences << m_sentences->SentenceAt(box);
    return texts;
}

// The whole sentence is written and said, not the beginning its box shows; a box without a
// sentence selects nothing: the text stays and nothing is said. The sentence is the one the
// user saw in the box, also when the list changed meanwhile.
void SentenceFeature::SelectRowItem(int item) {
    const QString sentence = m_rowSentences.value(item);
    if (sentence.isEmpty())
        return;
    Host().Write(SelectedKind::Sentence, sentence);
    Host().Say(sentence);
}

QList<MenuEntry> SentenceFeature::MenuEntries() {
    // After the entries that were there before, which keep their places in a narrow window.
    return {{SaetzeSetup1, MenuPlace::System},
            {Kopieren1, MenuPlace::MenuBarEnd},
            {Senden1, MenuPlace::MenuBarEnd},
            {Verlauf1->menuAction(), MenuPlace::MenuBarEnd}};
}

void SentenceFeature::WindowShown() {
    QTimer::singleShot(WatchWindowsAfterMs, this, [this] {
        m_firstPictureLongUp = true;
        WatchWindowsWhenWanted();
    });
}

void SentenceFeature::SaveNow() {
    m_sentences->SaveNow();
}

// The text cleared goes into the history, so that a text cleared by mistake can be had back.
void SentenceFeature::TextCleared(const QString& textBefore) {
    m_sentences->Cleared(textBefore);
}

void SentenceFeature::TextSpoken(const QString& text) {
    m_sentences->Said(text);
}

// The saved sentences while they are used (the row or "Merken" on), then the history while it is
// kept, most recent first.
QStringList SentenceFeature::KeptSentences() const {
    const SentenceSettings& settings = m_sentences->Settings();
    QStringList sentences;
    if (settings.Enabled || settings.RememberItem)
        sentences << m_sentences->SentenceList();
    if (settings.KeepHistory)
        sentences << m_sentences->History();
    return sentences;
}

// Shown only when chosen: the entries before them stay where they always were.
void SentenceFeature::ShowMenuCommands() {
    const bool shown = m_sentences->Settings().MenuCommands;
    for (QAction* action : {Kopieren1, Senden1, Verlauf1->menuAction()})
        action->setVisible(shown);
}

void SentenceFeature::ApplySettings(const SentenceSettings& settings) {
    m_sentences->SetSettings(settings);
    ShowMenuCommands();
    WatchWindowsWhenWanted();
    emit Changed();
}

bool SentenceFeature::CanSend() const {
    return m_sender->UnavailableReason().isEmpty();
}

void SentenceFeature::UseTextSender(std::unique_ptr<TextSender> sender) {
    m_sender = std::move(sender);
    m_windowsWatched = false;
    WatchWindowsWhenWanted();
    UpdateSendCommand();
    emit Changed();
}

// "Senden" needs to know the window that was active before this one: followed once sending can
// be chosen (by its item or its menu entry), never on the way to the first picture, and only
// where sending can work at all.
void SentenceFeature::WatchWindowsWhenWanted() {
    const SentenceSettings& settings = m_sentences->Settings();
    if (m_windowsWatched || !m_firstPictureLongUp ||
        !(settings.SendItem || settings.MenuCommands) || !CanSend())
        return;
    m_windowsWatched = true;
    m_sender->Watch();
}

void SentenceFeature::UpdateSendCommand() {
    const QString reason = m_sender->UnavailableReason();
    Senden1->setEnabled(reason.isEmpty());
    Senden1->setToolTip(reason);
}

// "Nochmal" says again the last text said aloud (a text only cleared was never heard), as
// "Sprechen" says the text: without a working engine, or with nothing said yet, it does nothing.
void SentenceFeature::SayAgain() {
    const QString last = m_sentences->LastSaid();
    if (!last.isEmpty())
        Host().SpeakAloud(last);
}

void SentenceFeature::CopyText(const QString& output) {
    const QString text = TextToTake(output);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// Sending takes seconds at worst and goes on from the event loop: a second "Senden" meanwhile
// does nothing, and one-switch scanning waits for it, as it waits for spoken text. What went
// wrong is told as every problem is.
void SentenceFeature::SendText(const QString& output) {
    const QString text = TextToTake(output);
    if (text.isEmpty() || m_sender->Busy())
        return;
    ScanMode& scan = Host().Scanning();
    const bool hold = scan.IsRunning();
    if (hold)
        scan.Engine().Suspend();
    connect(
        m_sender.get(), &TextSender::Finished, this,
        [this, hold](const QString& problem) {
            if (hold)
                Host().Scanning().Engine().Resume();
            if (!problem.isEmpty())
                Host().ShowProblem(problem);
        },
        Qt::SingleShotConnection);
    m_sender->Send(text, Host().Window()->windowHandle());
}

void SentenceFeature::KopierenClick() {
    CopyText(Host().Text());
}

void SentenceFeature::SendenClick() {
    SendText(Host().Text());
}

// Filled anew at each showing: the history, most recent first, each entry with what can be
// done with it.
void SentenceFeature::FillHistoryMenu() {
    Verlauf1->clear();
    // The entries' submenus are children of the menu: clear() leaves them.
    qDeleteAll(Verlauf1->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    const QStringList history = m_sentences->History();
    for (const QString& text : history) {
        QMenu* entry = Verlauf1->addMenu(HistoryMenuText(text));
        entry->menuAction()->setToolTip(text);
        // A text of the history goes into the text as a selected sentence does, without being
        // said: the carer chose it from the menu.
        QAction* intoText = NewFeatureCommand(
            entry, Host(), QStringLiteral("InDenText"), QStringLiteral("In den Text"),
            [this, text] { Host().Write(SelectedKind::Sentence, text); });
        entry->addAction(intoText);
        QAction* remember = NewFeatureCommand(entry, Host(), QStringLiteral("ZuDenSaetzen"),
                                              QStringLiteral("Zu den Sätzen"),
                                              [this, text] { m_sentences->Remember(text); });
        entry->addAction(remember);
    }
    if (history.isEmpty()) {
        QAction* empty = Verlauf1->addAction(QStringLiteral("(leer)"));
        empty->setObjectName(QStringLiteral("VerlaufLeer"));
        empty->setEnabled(false);
    }
    Verlauf1->addSeparator();
    QAction* clear =
        NewFeatureCommand(Verlauf1, Host(), QStringLiteral("VerlaufLoeschen"),
                          QStringLiteral("Verlauf löschen"), [this] { VerlaufLoeschenClick(); });
    clear->setEnabled(!history.isEmpty());
    Verlauf1->addAction(clear);
}

void SentenceFeature::VerlaufLoeschenClick() {
    if (AskYesNo(Host().Window(), ClearHistoryQuestion))
        m_sentences->ClearHistory();
}

TSentenceSetupForm& SentenceFeature::SetupWindow() {
    return m_setupWindow.Get();
}

void SentenceFeature::ReadSettings() {
    // Read once, at start; a file without the section leaves everything off, and then neither
    // the sentence file nor the history file is touched.
    m_sentences->SetPaths(Host().IniDir() + SentencesFileName, Host().IniDir() + HistoryFileName);
    if (QFileInfo::exists(Host().SettingsFile().Path()))
        m_sentences->SetSettings(Host().SettingsFile().Read<SentenceSettings>());
    ShowMenuCommands();
}
