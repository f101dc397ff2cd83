// The word prediction setup window on its own, over a word prediction of its own: each showing
// edits a copy of the settings in force, OK hands the edited copy back and saves it, and
// "Gelerntes löschen" forgets the learned words only when the question is answered with "&Ja".
#include "features/wordprediction.h"
#include "prediction/userwords.h"
#include "settings/inifile.h"
#include "settings/predictionsettings.h"
#include "settings/settingsstore.h"
#include "testsupport/basedatawait.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tpredictionsetupform.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One setup window wired to a word prediction and to files in a temporary directory. The window
// reads the settings from the prediction and saves them through SettingsStore; what it hands out
// on OK is only collected in handedBack. Nothing here puts it into force, so the tests can see
// that the window does not do so either.
class Rig {
public:
    // The functions given to the window capture this and look up iniPath when they are called, not
    // now. That is why the paths may be filled in afterwards, in the body.
    Rig()
        : setup(
              prediction, [this] { return prediction.Settings(); },
              [this](const PredictionSettings& value) { SettingsStore(iniPath).Write(value); }) {
        iniPath = dir.filePath(QStringLiteral("Zeigwort.ini"));
        wordsPath = dir.filePath(QStringLiteral("Zeigwort-Woerter.txt"));
        prediction.SetUserWordsPath(wordsPath);
        // The connection has no context object and ends with the window. Being the last member,
        // the window is destroyed first, so handedBack is still there for as long as the signal
        // can come.
        QObject::connect(&setup, &TPredictionSetupForm::SettingsConfirmed,
                         [this](const PredictionSettings& settings) { handedBack << settings; });
    }

    template <class Control> [[nodiscard]] Control* Find(const char* name) const {
        return setup.findChild<Control*>(QString::fromLatin1(name));
    }

    // Declared first and so destroyed last: the directory is removed only after the prediction and
    // the window, which use files in it, are gone.
    QTemporaryDir dir;
    QString iniPath;
    QString wordsPath;
    WordPrediction prediction;
    QList<PredictionSettings> handedBack;
    TPredictionSetupForm setup;
};

// Fields that are not parameters, Letters among them, keep their defaults, so a result can be
// compared with the whole structure at once.
PredictionSettings On(int count, int row, bool learn) {
    PredictionSettings settings;
    settings.Enabled = true;
    settings.Count = count;
    settings.Row = row;
    settings.Learn = learn;
    return settings;
}
} // namespace

class TestTPredictionSetupForm : public QObject {
    Q_OBJECT

private slots:
    void eachShowingStartsFromTheSettingsInForce();
    void detailsGreyedOutWhileOff();
    void okHandsBackTheEditedCopy_data();
    void okHandsBackTheEditedCopy();
    void forgetAsksFirst_data();
    void forgetAsksFirst();
    void tellsWhatTheBaseDataIs();
    void designedLookAndBounds();
    void letterRowEdited();
};

void TestTPredictionSetupForm::eachShowingStartsFromTheSettingsInForce() {
    Rig rig;
    rig.prediction.SetSettings(On(3, 2, false));
    rig.setup.show();
    QVERIFY(rig.Find<QCheckBox>("CBEin")->isChecked());
    QCOMPARE(rig.Find<QSpinBox>("SEAnzahl")->value(), 3);
    QCOMPARE(rig.Find<QSpinBox>("SEZeile")->value(), 2);
    QVERIFY(!rig.Find<QCheckBox>("CBLernen")->isChecked());
    // Changed but not confirmed: the 8 must be gone at the next showing, which has to read 4 from
    // the settings in force.
    rig.Find<QSpinBox>("SEAnzahl")->setValue(8);
    rig.setup.hide();

    rig.prediction.SetSettings(On(4, 1, true));
    rig.setup.show();
    QCOMPARE(rig.Find<QSpinBox>("SEAnzahl")->value(), 4);
    QCOMPARE(rig.setup.ControlSettings(), On(4, 1, true));
    rig.setup.hide();
    // Hiding the window is no confirmation, so neither of the two showings may hand anything back.
    QVERIFY(rig.handedBack.isEmpty());
}

void TestTPredictionSetupForm::detailsGreyedOutWhileOff() {
    Rig rig;
    rig.setup.show();
    QVERIFY(!rig.Find<QCheckBox>("CBEin")->isChecked());
    // The name is also passed as the failure message, to tell which of the controls broke the
    // rule.
    for (const char* name : {"SEAnzahl", "SEZeile", "CBLernen"})
        QVERIFY2(!rig.setup.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    // Learned words can be deleted while prediction is off, so this button does not follow the
    // check box.
    QVERIFY(rig.Find<QPushButton>("BtnLoeschen")->isEnabled());
    rig.Find<QCheckBox>("CBEin")->setChecked(true);
    for (const char* name : {"SEAnzahl", "SEZeile", "CBLernen"})
        QVERIFY2(rig.setup.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    rig.setup.hide();
}

// The copy is handed back once for each of the three answers, before saving is decided.
// "Abbrechen" only skips the saving and keeps the window open.
void TestTPredictionSetupForm::okHandsBackTheEditedCopy_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << QMessageBox::Yes << true << true;
    QTest::newRow("Nein") << QMessageBox::No << false << true;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << false << false;
}

// The settings in force stay as they were until whoever holds them puts the copy into force.
void TestTPredictionSetupForm::okHandsBackTheEditedCopy() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    Rig rig;
    rig.setup.show();
    rig.Find<QCheckBox>("CBEin")->setChecked(true);
    rig.Find<QSpinBox>("SEAnzahl")->setValue(7);
    rig.Find<QSpinBox>("SEZeile")->setValue(3);
    rig.Find<QCheckBox>("CBLernen")->setChecked(false);
    {
        ModalAnswerer answerer(answer);
        rig.Find<QPushButton>("BtnOK")->click();
    }

    QCOMPARE(rig.handedBack.size(), 1);
    QCOMPARE(rig.handedBack.first(), On(7, 3, false));
    // Still the defaults, since the rig merely records the copy instead of passing it to the
    // prediction.
    QCOMPARE(rig.prediction.Settings(), PredictionSettings());
    QCOMPARE(rig.setup.isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.iniPath), saved);
    if (saved)
        QCOMPARE(PredictionSettings::Read(IniFile(rig.iniPath)), On(7, 3, false));
    rig.setup.hide();
}

void TestTPredictionSetupForm::forgetAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("Ja") << QMessageBox::Yes << true;
    QTest::newRow("Nein") << QMessageBox::No << false;
}

// What was learned lies in its file; the question decides whether it goes.
void TestTPredictionSetupForm::forgetAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, forgotten);
    Rig rig;
    UserWords learned;
    learned.Learn(QStringLiteral("Zwetschgendatschi"), QString());
    // The word goes into the file before prediction is switched on, so that it is there when the
    // prediction reads it.
    QVERIFY(UserWordsFile::Write(rig.wordsPath, learned));
    rig.prediction.SetSettings(On(5, 1, true));
    const QString begun = QStringLiteral("Zwetsch");
    const QString word = QStringLiteral("Zwetschgendatschi");
    // Polled, as the words need not be loaded when SetSettings returns. It also proves that the
    // word was known beforehand, so that its absence later can only come from the button.
    QTRY_VERIFY(rig.prediction.Suggestions(begun).contains(word));
    rig.setup.show();
    ModalAnswerer answerer(answer);
    rig.Find<QPushButton>("BtnLoeschen")->click();

    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, TPredictionSetupForm::ForgetQuestion);
    QCOMPARE(answerer.seen[0].buttons,
             (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    // File and running prediction are checked separately: after "Ja" the word must be gone from
    // both, after "Nein" it must still be in both.
    const UserWordsFile file = UserWordsFile::Read(rig.wordsPath);
    QCOMPARE(file.words.IsEmpty(), forgotten);
    QCOMPARE(rig.prediction.Suggestions(begun).contains(word), !forgotten);
    QVERIFY(rig.setup.isVisible());
    // Forgetting acts at once and is no part of the edited copy, so nothing is handed back.
    QVERIFY(rig.handedBack.isEmpty());
    rig.setup.hide();
}

void TestTPredictionSetupForm::tellsWhatTheBaseDataIs() {
    Rig rig;
    rig.prediction.SetSettings(On(5, 1, true));
    rig.setup.show();
    auto* label = rig.Find<QLabel>("LGrunddaten");
    QTRY_VERIFY_WITH_TIMEOUT(rig.prediction.BaseLoaded(), BaseDataWait);
    // The label may be updated a little after the data is loaded, so it is polled as well.
    QTRY_COMPARE(label->text(), QStringLiteral("Grunddaten: ") + rig.prediction.BaseDescription());
    // Without this check an empty description would pass, with the label showing nothing but its
    // prefix.
    QVERIFY(!rig.prediction.BaseDescription().isEmpty());
    rig.setup.hide();
}

// Without a window manager the outer bounds are the window's own.
void TestTPredictionSetupForm::designedLookAndBounds() {
    Rig rig;
    QCOMPARE(rig.setup.objectName(), QStringLiteral("PredictionSetupForm"));
    QCOMPARE(rig.setup.windowTitle(), QStringLiteral("Vorhersage einstellen"));
    QCOMPARE(rig.setup.font().pixelSize(), 11);
    rig.setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.setup));
    QCOMPARE(rig.setup.frameGeometry(), QRect(289, 129, 330, 330));
    // The button ends flush with an area that starts at 16 and is 290 wide: 16 + 290 - 75 gives a
    // left edge of 231 and a right edge of 306.
    QCOMPARE(rig.Find<QPushButton>("BtnOK")->geometry(), QRect(16 + 290 - 75, 282, 75, 25));
    rig.setup.hide();
}

// "Buchstabenzeile": shown from the settings in force, greyed out while prediction is off, and
// handed back and saved with OK.
void TestTPredictionSetupForm::letterRowEdited() {
    Rig rig;
    PredictionSettings inForce = On(5, 2, true);
    // On() does not set this field, so it is given here, with a value that differs from the 6
    // entered later.
    inForce.Letters = 4;
    rig.prediction.SetSettings(inForce);
    rig.setup.show();
    QSpinBox* letters = rig.Find<QSpinBox>("SEBuchstaben");
    QCOMPARE(letters->value(), 4);
    QCOMPARE(letters->minimum(), 0);
    QCOMPARE(letters->maximum(), 8);
    QCOMPARE(rig.Find<QLabel>("LBuchstaben")->text(), QStringLiteral("Buchstabenzeile (0..8)"));
    QVERIFY(letters->isEnabled());
    rig.Find<QCheckBox>("CBEin")->setChecked(false);
    QVERIFY(!letters->isEnabled());
    rig.Find<QCheckBox>("CBEin")->setChecked(true);
    letters->setValue(6);
    {
        ModalAnswerer answerer(QMessageBox::Yes);
        rig.Find<QPushButton>("BtnOK")->click();
    }
    QCOMPARE(rig.handedBack.size(), 1);
    QCOMPARE(rig.handedBack.first().Letters, 6);
    // Read back from the file, which shows that the number survives saving and not only the
    // handing back.
    QCOMPARE(PredictionSettings::Read(IniFile(rig.iniPath)).Letters, 6);
    rig.setup.hide();
}

// QTEST_MAIN defines main(), so these tests form a program of their own.
QTEST_MAIN(TestTPredictionSetupForm)
#include "test_tpredictionsetupform.moc"
