// The sentence setup window on its own, over saved sentences of its own: its controls, editing
// the list, each showing starting from what is in force, OK handing back the edited settings and
// putting the edited list into force, and the "Senden" choice where sending cannot work.
#include "features/sentences.h"
#include "settings/inifile.h"
#include "settings/sentencesettings.h"
#include "settings/settingsstore.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tsentencesetupform.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Joins the window to a Sentences object and to files in a temporary directory. Settings handed
// back by the window are recorded and not put into force, so a test can see that the window leaves
// that step to others.
class Rig {
public:
    // The window gets callbacks instead of values: the reason against sending, the settings in
    // force and the path of the ini file are looked up when they are called. That is why the paths
    // can be filled in below, after the window was built, and why a test may still change
    // sendReason.
    Rig()
        : setup(
              sentences, [this] { return sendReason; }, [this] { return sentences.Settings(); },
              [this](const SentenceSettings& value) { SettingsStore(iniPath).Write(value); }) {
        iniPath = dir.filePath(QStringLiteral("Zeigwort.ini"));
        sentencesPath = dir.filePath(QStringLiteral("Zeigwort-Saetze.txt"));
        sentences.SetPaths(sentencesPath, dir.filePath(QStringLiteral("Zeigwort-Verlauf.txt")));
        // Without a delay the edited list reaches its file soon after OK, though not necessarily
        // within the click, so the test of the saved list waits for it.
        sentences.SetSaveDelay(0ms);
        QObject::connect(&setup, &TSentenceSetupForm::SettingsConfirmed,
                         [this](const SentenceSettings& settings) { handedBack << settings; });
    }

    // Does not end the test when a control is missing: it logs the name and returns null. The
    // callers mostly dereference the result at once, so the warning is what tells which name was
    // wrong.
    template <class Control> [[nodiscard]] Control* Find(const char* name) const {
        Control* control = setup.findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qWarning("no control %s", name);
        return control;
    }

    // Writes the bytes as given, with no line end conversion, so a test can lay down a byte order
    // mark or CR LF. It returns nothing because QVERIFY leaves the function with a plain return.
    void WriteSentences(const QByteArray& content) const {
        QFile file(sentencesPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that is missing gives an empty result, the same as an empty one.
    [[nodiscard]] QByteArray SentenceFile() const {
        QFile file(sentencesPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The list as edited in the window. What is in force comes from sentences.SentenceList(), and
    // the two differ until OK.
    [[nodiscard]] QStringList Listed() const { return setup.ListedSentences(); }

    // click() runs the button's action before it returns and does nothing on a disabled button, so
    // a press on a greyed-out one would go unnoticed here.
    void Click(const char* button) { Find<QPushButton>(button)->click(); }

    // Types a sentence into the line edit.
    void Edit(const QString& text) { Find<QLineEdit>("EdSatz")->setText(text); }

    // The window comes last because it is built with a reference to sentences and its callbacks
    // use the members above; it is also destroyed before them.
    QTemporaryDir dir;
    QString iniPath;
    QString sentencesPath;
    // Empty means that sending can work; any other text is the reason why it cannot.
    QString sendReason;
    Sentences sentences;
    QList<SentenceSettings> handedBack;
    TSentenceSetupForm setup;
};

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Count must lie in 1 to 12 and Row in 1 to 14, the limits of the two number fields, or the window
// could not give back the same settings. The mixture of on and off helps to show when an on box
// and an off one are mixed up. Fields not set here keep their defaults.
SentenceSettings Chosen(int count, int row) {
    SentenceSettings settings;
    settings.Enabled = true;
    settings.Count = count;
    settings.Row = row;
    settings.RememberItem = true;
    settings.AgainItem = false;
    settings.CopyItem = true;
    settings.SendItem = false;
    settings.KeepHistory = true;
    return settings;
}
} // namespace

// Each test works on a Rig of its own, so sentences, settings and files start afresh every time.
class TestTSentenceSetupForm : public QObject {
    Q_OBJECT

private slots:
    void designedLookAndBounds();
    void controlCaptions_data();
    void controlCaptions();
    void eachShowingStartsFromWhatIsInForce();
    void detailsGreyedOutWhileOff();
    void newSentenceGoesAfterTheSelected();
    void changeMoveAndRemove();
    void okHandsBackTheEditedCopy_data();
    void okHandsBackTheEditedCopy();
    void listOfAFileNotYetReadIsShownAndKept();
    void sendingWhereItCannotWork_data();
    void sendingWhereItCannotWork();
};

// Without a window manager the outer bounds are the window's own.
void TestTSentenceSetupForm::designedLookAndBounds() {
    // Checks the fixed look: name, title, font size, position and the limits of the number fields.
    // The form is shown first, as the frame and the visibility of the controls mean little before
    // that.
    Rig rig;
    QCOMPARE(rig.setup.objectName(), QStringLiteral("SentenceSetupForm"));
    QCOMPARE(rig.setup.windowTitle(), QStringLiteral("Sätze einstellen"));
    QCOMPARE(rig.setup.font().pixelSize(), 11);
    rig.setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.setup));
    QCOMPARE(rig.setup.frameGeometry(), QRect(250, 60, 440, 624));
    // Every control lies inside the window.
    for (const QWidget* control :
         rig.setup.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden controls are passed over. One of them is the label with the reason against
        // sending, which stays hidden while that reason is empty.
        if (control->isVisible())
            QVERIFY2(rig.setup.rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
    }
    QCOMPARE(rig.Find<QSpinBox>("SEAnzahl")->minimum(), 1);
    QCOMPARE(rig.Find<QSpinBox>("SEAnzahl")->maximum(), 12);
    QCOMPARE(rig.Find<QSpinBox>("SEZeile")->minimum(), 1);
    QCOMPARE(rig.Find<QSpinBox>("SEZeile")->maximum(), 14);
    QVERIFY(rig.Find<QListWidget>("LBSaetze"));
    QVERIFY(rig.Find<QLineEdit>("EdSatz"));
    // The default button is the one that Enter presses in a dialog.
    QVERIFY(rig.Find<QPushButton>("BtnOK")->isDefault());
    rig.setup.hide();
}

void TestTSentenceSetupForm::controlCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Neu") << QStringLiteral("BtnNeu") << QStringLiteral("Neu");
    QTest::newRow("Ändern") << QStringLiteral("BtnAendern") << QStringLiteral("Ändern");
    QTest::newRow("Nach oben") << QStringLiteral("BtnHoch") << QStringLiteral("Nach oben");
    QTest::newRow("Nach unten") << QStringLiteral("BtnRunter") << QStringLiteral("Nach unten");
    QTest::newRow("Entfernen") << QStringLiteral("BtnEntfernen") << QStringLiteral("Entfernen");
    QTest::newRow("Ein") << QStringLiteral("CBEin") << QStringLiteral("Satzzeile auf der Tafel");
    QTest::newRow("Merken") << QStringLiteral("CBMerken")
                            << QStringLiteral("Feld „Merken“ in der Steuerzeile");
    QTest::newRow("Nochmal") << QStringLiteral("CBNochmal")
                             << QStringLiteral("Feld „Nochmal“ in der Steuerzeile");
    QTest::newRow("Kopieren") << QStringLiteral("CBKopieren")
                              << QStringLiteral("Feld „Kopieren“ in der Steuerzeile");
    QTest::newRow("Senden") << QStringLiteral("CBSenden")
                            << QStringLiteral("Feld „Senden“ in der Steuerzeile");
    QTest::newRow("Verlauf") << QStringLiteral("CBVerlauf")
                             << QStringLiteral("Verlauf in einer Datei aufheben");
    QTest::newRow("Menü") << QStringLiteral("CBMenue")
                          << QStringLiteral("„Kopieren“, „Senden“ und „Verlauf“ in der Menüleiste");
    QTest::newRow("Abbrechen") << QStringLiteral("BtnCancel") << QStringLiteral("Abbrechen");
    QTest::newRow("OK") << QStringLiteral("BtnOK") << QStringLiteral("OK");
    QTest::newRow("Anzahl") << QStringLiteral("LAnzahl")
                            << QStringLiteral("Sätze in der Zeile (1..12)");
    QTest::newRow("Zeile") << QStringLiteral("LZeile")
                           << QStringLiteral("Zeile (1 = unter der Steuerzeile)");
}

// Looks a control up by its object name and compares its text, one row per control. Push buttons
// and check boxes share QAbstractButton, so one branch serves both; labels need the other.
void TestTSentenceSetupForm::controlCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Rig rig;
    QWidget* control = rig.setup.findChild<QWidget*>(name);
    QVERIFY(control);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
    else
        QFAIL("neither a button nor a label");
}

// Edits both the settings and the list, drops them, then changes the settings in force while the
// window is hidden. The second showing must follow the new settings and the unchanged list, with
// nothing left from the first.
void TestTSentenceSetupForm::eachShowingStartsFromWhatIsInForce() {
    Rig rig;
    rig.WriteSentences("Guten Morgen\nDanke\n");
    rig.sentences.SetSettings(Chosen(3, 2));
    rig.setup.show();
    QCOMPARE(rig.setup.ControlSettings(), Chosen(3, 2));
    QCOMPARE(rig.Listed(), QStringList({QStringLiteral("Guten Morgen"), QStringLiteral("Danke")}));
    // The label names the file.
    QVERIFY(
        rig.Find<QLabel>("LDatei")->text().contains(QDir::toNativeSeparators(rig.sentencesPath)));
    rig.Find<QSpinBox>("SEAnzahl")->setValue(8);
    rig.Edit(QStringLiteral("Tschüss"));
    rig.Click("BtnNeu");
    QCOMPARE(rig.Listed().size(), 3);
    // reject() is how a dialog is cancelled, so the third sentence and the count of 8 must be gone
    // afterwards.
    rig.setup.reject();

    // "Abbrechen" dropped the edits; a new showing starts from what is in force.
    SentenceSettings other = Chosen(5, 1);
    // Differs from the first settings in count, row and the send choice, so a window that merely
    // kept its old state would be noticed.
    other.SendItem = true;
    rig.sentences.SetSettings(other);
    rig.setup.show();
    QCOMPARE(rig.setup.ControlSettings(), other);
    QCOMPARE(rig.Listed(), rig.sentences.SentenceList());
    QCOMPARE(rig.Listed().size(), 2);
    QCOMPARE(rig.Find<QLineEdit>("EdSatz")->text(), QString());
    rig.setup.hide();
    QVERIFY(rig.handedBack.isEmpty());
}

// Turning the sentence line off greys out just its count and its row. The list and the other
// choices stay open, since they do not depend on the line. CBSenden is not among them here because
// the reason against sending decides about it.
void TestTSentenceSetupForm::detailsGreyedOutWhileOff() {
    Rig rig;
    rig.setup.show();
    QVERIFY(!rig.Find<QCheckBox>("CBEin")->isChecked());
    for (const char* name : {"SEAnzahl", "SEZeile"})
        QVERIFY2(!rig.setup.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    for (const char* name :
         {"CBMerken", "CBNochmal", "CBKopieren", "CBVerlauf", "CBMenue", "LBSaetze"})
        QVERIFY2(rig.setup.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    rig.Find<QCheckBox>("CBEin")->setChecked(true);
    for (const char* name : {"SEAnzahl", "SEZeile"})
        QVERIFY2(rig.setup.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    rig.setup.hide();
}

// After the one selected, at the end when none is; blanks at the ends go, a sentence in the list
// already is only selected, and an empty line adds nothing.
void TestTSentenceSetupForm::newSentenceGoesAfterTheSelected() {
    // Starts with an empty list. "Eins" is selected once added, so "Drei" lands behind it. With
    // row 0 selected again "Zwei" goes between the two and is itself selected as row 1. Adding
    // "Drei" a second time leaves three entries and moves the selection to row 2.
    Rig rig;
    rig.sentences.SetSettings(Chosen(3, 1));
    rig.setup.show();
    auto* list = rig.Find<QListWidget>("LBSaetze");
    auto* add = rig.Find<QPushButton>("BtnNeu");
    QVERIFY(!add->isEnabled());
    rig.Edit(QStringLiteral("  Eins "));
    QVERIFY(add->isEnabled());
    rig.Click("BtnNeu");
    rig.Edit(QStringLiteral("Drei"));
    rig.Click("BtnNeu");
    QCOMPARE(rig.Listed(), QStringList({QStringLiteral("Eins"), QStringLiteral("Drei")}));
    list->setCurrentRow(0);
    QCOMPARE(rig.Find<QLineEdit>("EdSatz")->text(), QStringLiteral("Eins"));
    // The no-break space inside the sentence must survive; the trimming is for the ends.
    rig.Edit(QStringLiteral("Zwei\u00A0!"));
    rig.Click("BtnNeu");
    QCOMPARE(rig.Listed(), QStringList({QStringLiteral("Eins"), QStringLiteral("Zwei\u00A0!"),
                                        QStringLiteral("Drei")}));
    QCOMPARE(list->currentRow(), 1);
    rig.Edit(QStringLiteral("Drei"));
    rig.Click("BtnNeu");
    QCOMPARE(rig.Listed().size(), 3);
    QCOMPARE(list->currentRow(), 2);
    rig.Edit(QStringLiteral("   "));
    QVERIFY(!add->isEnabled());
    rig.setup.hide();
}

// Runs one list through all four buttons: B becomes Bee, goes up to row 0, then down twice to row
// 2. The buttons need a selected row, and "Nach oben" and "Nach unten" are also disabled at the
// matching end of the list.
void TestTSentenceSetupForm::changeMoveAndRemove() {
    Rig rig;
    rig.WriteSentences("A\nB\nC\n");
    rig.sentences.SetSettings(Chosen(3, 1));
    rig.setup.show();
    auto* list = rig.Find<QListWidget>("LBSaetze");
    for (const char* name : {"BtnAendern", "BtnHoch", "BtnRunter", "BtnEntfernen"})
        QVERIFY2(!rig.Find<QPushButton>(name)->isEnabled(), name);
    list->setCurrentRow(1);
    rig.Edit(QStringLiteral("Bee"));
    rig.Click("BtnAendern");
    QCOMPARE(rig.Listed(), Texts({"A", "Bee", "C"}));
    rig.Click("BtnHoch");
    QCOMPARE(rig.Listed(), Texts({"Bee", "A", "C"}));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!rig.Find<QPushButton>("BtnHoch")->isEnabled());
    rig.Click("BtnRunter");
    rig.Click("BtnRunter");
    QCOMPARE(rig.Listed(), Texts({"A", "C", "Bee"}));
    QVERIFY(!rig.Find<QPushButton>("BtnRunter")->isEnabled());
    list->setCurrentRow(1);
    // Removing C from row 1 leaves the selection on row 1, where Bee has moved up.
    rig.Click("BtnEntfernen");
    QCOMPARE(rig.Listed(), Texts({"A", "Bee"}));
    QCOMPARE(list->currentRow(), 1);
    // Bee was the last row, so after it is removed the selection has to fall back to A. Without
    // that the button would be disabled and the second click would do nothing.
    rig.Click("BtnEntfernen");
    rig.Click("BtnEntfernen");
    QCOMPARE(rig.Listed(), QStringList());
    QVERIFY(!rig.Find<QPushButton>("BtnEntfernen")->isEnabled());
    // Nothing is in force before OK.
    QCOMPARE(rig.sentences.SentenceList(), Texts({"A", "B", "C"}));
    rig.setup.hide();
}

// "inForce" is true in all three rows, "Abbrechen" included. That answer just keeps the window
// open and the ini file unwritten; it does not take back what OK has handed over.
void TestTSentenceSetupForm::okHandsBackTheEditedCopy_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("inForce");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Ja") << QMessageBox::Yes << true << true << true;
    QTest::newRow("Nein") << QMessageBox::No << true << false << true;
    QTest::newRow("Abbrechen") << QMessageBox::Cancel << true << false << false;
}

// The settings go back to whoever holds them, before the question, whatever the answer; the
// list, which has its own file, is put into force with them.
void TestTSentenceSetupForm::okHandsBackTheEditedCopy() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, inForce);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    Rig rig;
    rig.WriteSentences("A\n");
    rig.sentences.SetSettings(Chosen(3, 1));
    rig.setup.show();
    rig.Find<QSpinBox>("SEAnzahl")->setValue(7);
    rig.Find<QSpinBox>("SEZeile")->setValue(4);
    rig.Find<QCheckBox>("CBMerken")->setChecked(false);
    rig.Find<QCheckBox>("CBNochmal")->setChecked(true);
    rig.Edit(QStringLiteral("Neu dazu"));
    rig.Click("BtnNeu");
    // Matches the edits made above: count 7, row 4, and the two check boxes turned round. The rest
    // must come back as it went in.
    SentenceSettings edited = Chosen(7, 4);
    edited.RememberItem = false;
    edited.AgainItem = true;
    {
        // Must exist before the click, which brings up the modal question. With "Ja" a second box
        // follows, hence two boxes seen there and one otherwise.
        ModalAnswerer answerer(answer);
        rig.Click("BtnOK");
        QCOMPARE(answerer.seen.size(), saved ? 2 : 1);
        QCOMPARE(answerer.seen[0].text, QStringLiteral("Setup speichern?"));
    }
    QCOMPARE(rig.handedBack.size(), inForce ? 1 : 0);
    if (inForce)
        QCOMPARE(rig.handedBack.first(), edited);
    // The settings in force change only where they are held.
    QCOMPARE(rig.sentences.Settings(), Chosen(3, 1));
    const QStringList list = {QStringLiteral("A"), QStringLiteral("Neu dazu")};
    // The window puts the list into force itself, while the settings above stay as they were
    // because the rig merely records them.
    QCOMPARE(rig.sentences.SentenceList(), inForce ? list : QStringList{QStringLiteral("A")});
    if (inForce)
        QTRY_COMPARE(rig.SentenceFile(), QByteArray("A\nNeu dazu\n"));
    QCOMPARE(rig.setup.isVisible(), !closed);
    QCOMPARE(QFile::exists(rig.iniPath), saved);
    // Reading the file back shows that the edited settings were written, and not those still in
    // force.
    if (saved)
        QCOMPARE(SentenceSettings::Read(IniFile(rig.iniPath)), edited);
    rig.setup.hide();
}

// With everything off the program has not read the sentence file: the window shows what it
// holds, and OK without edits leaves it exactly as it was.
void TestTSentenceSetupForm::listOfAFileNotYetReadIsShownAndKept() {
    // OK must notice that the list was not edited. Writing it back would turn the file into
    // "Hallo" and "Wie geht's?" with plain line feeds and lose the byte order mark, the trailing
    // blanks and the empty line.
    Rig rig;
    // A hexadecimal escape runs on over every hexadecimal digit that follows. It ends before
    // "Hallo" because H is none; a sentence starting with a letter from A to F would need a split
    // literal.
    const QByteArray written = "\xEF\xBB\xBFHallo  \r\n\r\nWie geht's?\r\n";
    rig.WriteSentences(written);
    rig.setup.show();
    QCOMPARE(rig.Listed(), QStringList({QStringLiteral("Hallo"), QStringLiteral("Wie geht's?")}));
    {
        // "Nein" saves no ini file, yet the settings are handed back once as with the other
        // answers.
        ModalAnswerer answerer(QMessageBox::No);
        rig.Click("BtnOK");
    }
    QCOMPARE(rig.handedBack.size(), 1);
    QCOMPARE(rig.SentenceFile(), written);
}

void TestTSentenceSetupForm::sendingWhereItCannotWork_data() {
    QTest::addColumn<QString>("reason");
    QTest::newRow("can send") << QString();
    QTest::newRow("cannot") << QStringLiteral("Senden geht nur unter X11.");
}

// The choice is greyed out with the reason beside it; a choice made elsewhere is kept.
void TestTSentenceSetupForm::sendingWhereItCannotWork() {
    // The rig's window exists before the reason is set, so the reason has to be asked for when the
    // window is shown.
    QFETCH(QString, reason);
    Rig rig;
    rig.sendReason = reason;
    SentenceSettings settings = Chosen(3, 1);
    settings.SendItem = true;
    rig.sentences.SetSettings(settings);
    rig.setup.show();
    auto* send = rig.Find<QCheckBox>("CBSenden");
    auto* why = rig.Find<QLabel>("LSendenGrund");
    QCOMPARE(send->isEnabled(), reason.isEmpty());
    QVERIFY(send->isChecked());
    QCOMPARE(why->isVisible(), !reason.isEmpty());
    QCOMPARE(why->text(), reason);
    // A disabled check box still counts with its tick. Read as off, it would make OK on a system
    // that cannot send wipe out a choice made elsewhere.
    QCOMPARE(rig.setup.ControlSettings(), settings);
    rig.setup.hide();
}

// The widgets need the application object that QTEST_MAIN creates, and the moc file has to follow
// here because the test class is defined in this source file.
QTEST_MAIN(TestTSentenceSetupForm)
#include "test_tsentencesetupform.moc"
