// The speech setup window on its own, over a speech feedback with a fake engine: each showing
// edits a copy of the settings the feedback uses, which the window never changes itself; OK
// hands the edited copy back and saves it in the file the window is told of at that moment.
#include "features/speechfeedback.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "settings/settingsstore.h"
#include "settings/speechsettings.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tspeechsetupform.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
class Rig {
public:
    Rig()
        : setup(
              speech, [this] { return speech.Settings(); },
              [this](const SpeechSettings& value) { SettingsStore(iniPath).Write(value); }) {
        iniPath = dir.filePath(QStringLiteral("Zeigwort.ini"));
        speech.SetEngineFactory([this] {
            auto engine = std::make_unique<FakeSpeechEngine>();
            fake = engine.get();
            return engine;
        });
        QObject::connect(&setup, &TSpeechSetupForm::SettingsConfirmed,
                         [this](const SpeechSettings& settings) { handedBack << settings; });
    }

    template <class Control> [[nodiscard]] Control* Find(const char* name) const {
        return setup.findChild<Control*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QString iniPath;
    SpeechFeedback speech;
    FakeSpeechEngine* fake = nullptr;
    QList<SpeechSettings> handedBack;
    TSpeechSetupForm setup;
};
} // namespace

class TestTSpeechSetupForm : public QObject {
    Q_OBJECT

private slots:
    void eachShowingStartsFromTheSettingsInUse();
    void okHandsBackTheEditedCopy_data();
    void okHandsBackTheEditedCopy();
    void statusFollowsTheFeedbacksEngine();
    void designedLookAndBounds();
};

void TestTSpeechSetupForm::eachShowingStartsFromTheSettingsInUse() {
    Rig rig;
    SpeechSettings inUse;
    inUse.SpeakSelection = true;
    inUse.Rate = -4;
    rig.speech.SetSettings(inUse);
    rig.setup.show();
    QVERIFY(rig.Find<QCheckBox>("CBAuswahl")->isChecked());
    QCOMPARE(rig.Find<QSpinBox>("SETempo")->value(), -4);
    rig.Find<QSpinBox>("SETempo")->setValue(6);
    rig.setup.hide();

    inUse.Rate = 2;
    rig.speech.SetSettings(inUse);
    rig.setup.show();
    QCOMPARE(rig.Find<QSpinBox>("SETempo")->value(), 2);
    QCOMPARE(rig.setup.ControlSettings(), inUse);
    rig.setup.hide();
    QVERIFY(rig.handedBack.isEmpty());
}

void TestTSpeechSetupForm::okHandsBackTheEditedCopy_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << QMessageBox::Yes << true << true;
    QTest::newRow("Nein") << QMessageBox::No << false << true;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << false << false;
}

// The edited copy is handed back before the question, whatever the answer; the settings in use
// stay as they were until whoever holds them puts the copy into force.
void TestTSpeechSetupForm::okHandsBackTheEditedCopy() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    Rig rig;
    rig.setup.show();
    rig.Find<QCheckBox>("CBMarkierung")->setChecked(true);
    rig.Find<QSpinBox>("SELautstaerke")->setValue(55);
    {
        ModalAnswerer answerer(answer);
        rig.Find<QPushButton>("BtnOK")->click();
    }

    SpeechSettings edited;
    edited.SpeakHighlight = true;
    edited.Volume = 55;
    QCOMPARE(rig.handedBack.size(), 1);
    QCOMPARE(rig.handedBack.first(), edited);
    QCOMPARE(rig.speech.Settings(), SpeechSettings());
    QCOMPARE(rig.setup.isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.iniPath), saved);
    if (saved)
        QCOMPARE(SpeechSettings::Read(IniFile(rig.iniPath)), edited);
    rig.setup.hide();
}

void TestTSpeechSetupForm::statusFollowsTheFeedbacksEngine() {
    Rig rig;
    rig.setup.show();
    QVERIFY(rig.fake);
    auto* status = rig.Find<QLabel>("LStatus");
    QCOMPARE(status->text(), QStringLiteral("Die Sprachausgabe ist bereit."));
    rig.fake->ReportStatus(SpeechEngine::Status::Unavailable);
    QCOMPARE(status->text(), rig.fake->MissingText());
    QVERIFY(!rig.Find<QPushButton>("BtnProbe")->isEnabled());
    rig.setup.hide();
}

// Without a window manager the outer bounds are the window's own.
void TestTSpeechSetupForm::designedLookAndBounds() {
    Rig rig;
    QCOMPARE(rig.setup.objectName(), QStringLiteral("SpeechSetupForm"));
    QCOMPARE(rig.setup.windowTitle(), QStringLiteral("Sprache einstellen"));
    QCOMPARE(rig.setup.font().pixelSize(), 11);
    rig.setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.setup));
    QCOMPARE(rig.setup.frameGeometry(), QRect(289, 129, 330, 560));
    QCOMPARE(rig.Find<QPushButton>("BtnOK")->geometry(), QRect(16 + 290 - 75, 512, 75, 25));
    rig.setup.hide();
}

QTEST_MAIN(TestTSpeechSetupForm)
#include "test_tspeechsetupform.moc"
