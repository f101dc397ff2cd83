// Speech in the main window: "Vorlesen" (which the "Sprechen" item runs too), the speech
// settings and their setup window, and the engine started once the window is up.
#include "ui/mainwindow/tform1.h"

#include "features/scanspeech.h"
#include "features/sentences.h"
#include "features/speechfeedback.h"
#include "settings/settingsstore.h"
#include "settings/speechsettings.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/setup/tspeechsetupform.h"
#include "ui/widgets/messageboxes.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {
// How long after the first picture the speech service is asked about when nothing spoken is
// chosen: start-up is over by then, and the answer comes within a few seconds of the start.
constexpr int CheckSpeechAfterMs = 1000;
} // namespace

void TForm1::CreateSpeech() {
    m_speech = new SpeechFeedback(this);
    connect(m_speech, &SpeechFeedback::StatusChanged, this, &TForm1::UpdateSpeechCommands);
    connect(m_speech, &SpeechFeedback::Problem, this, &TForm1::ShowProblem);

    Vorlesen = new QAction(QStringLiteral("Vorlesen"), this);
    Vorlesen->setObjectName(QStringLiteral("Vorlesen"));
    connect(Vorlesen, &QAction::triggered, this,
            [this] { ReportErrors(this, [this] { VorlesenClick(); }); });
    MainMenu1->insertAction(Groesser, Vorlesen);

    SprachSetup1 = new QAction(QStringLiteral("Sprach-Setup"), this);
    SprachSetup1->setObjectName(QStringLiteral("SprachSetup1"));
    connect(SprachSetup1, &QAction::triggered, this,
            [this] { ReportErrors(this, [this] { SprachSetup1Click(); }); });
    Setup1->insertAction(Speichern, SprachSetup1);
    ConnectScanSpeech();
}

void TForm1::ConnectScanSpeech() {
    m_scanSpeech = std::make_unique<ScanSpeech>(*m_scan, *m_speech);
}

void TForm1::AttachSpeechSetup(TSpeechSetupForm* speechSetupForm) {
    SpeechSetupForm = speechSetupForm;
    if (SpeechSetupForm)
        connect(SpeechSetupForm, &TSpeechSetupForm::SettingsConfirmed, this,
                &TForm1::ApplySpeechSettings);
}

void TForm1::LoadSpeechSettings() {
    const QString path = IniFileName();
    if (QFileInfo::exists(path))
        m_speech->SetSettings(m_settingsFile->Read<SpeechSettings>());
}

// Never on the way to the first picture: the engine is asked for once the window is up, and
// only when something is to be spoken; otherwise the first command that speaks asks for it, and
// until then a check finds out whether it could work at all, a while after the first picture.
void TForm1::StartSpeechWhenWanted() {
    if (!m_speech->Settings().AnythingOn()) {
        QTimer::singleShot(CheckSpeechAfterMs, this, [this] {
            if (!m_speech->EngineCreated())
                m_speech->CheckService();
        });
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!m_speech->EngineCreated())
            m_speech->Engine();
        if (m_speech->Settings().SpeakHighlight)
            m_speech->CueEngine();
    });
}

void TForm1::UpdateSpeechCommands() {
    Vorlesen->setEnabled(m_speech->Usable());
    Vorlesen->setToolTip(m_speech->UnusableText());
}

// Without a working engine "Vorlesen" is disabled, and the "Sprechen" item does nothing either:
// it must not pause scanning for a text that nobody will hear. A text really said goes into
// the history. A service found gone by this request is told once, through ShowProblem.
void TForm1::VorlesenClick() {
    if (!m_speech->Usable())
        return;
    const QString text = Memo1->Text();
    m_sentences->Said(text);
    m_speech->SpeakOutput(text);
}

void TForm1::SprachSetup1Click() {
    ShowModal(SpeechSetupForm);
}

void TForm1::ApplySpeechSettings(const SpeechSettings& settings) {
    const bool rowChanges = settings.ControlItem != m_speech->Settings().ControlItem;
    m_speech->SetSettings(settings);
    if (rowChanges)
        RebuildControlRow();
}
