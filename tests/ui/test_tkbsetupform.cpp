// The keyboard repeat setup window: the rates put into force at creation and at OK, the save
// question, the spin boxes' rules, the test field and its key preview, and the rates of start
// put back at the end. The desktop is a fake that records what the window asks of it.
#include "platform/keyboard/fakekeyboardrepeat.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/tkbsetupform.h"
#include "ui/uifixture.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/spinedit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionSpinBox>

namespace {
// Text of the message box that follows the question after the answer "Ja". It is compared as a
// whole, full stop included.
const QString Saved = QStringLiteral("Einstellungen gespeichert.");

// The program's windows in a fresh directory, and a keyboard setup window of the test's own
// whose desktop rates start as given.
struct KBFixture {
    // The order matters: the form reads its settings while it is being constructed, so the ini
    // content has to be on disk first. An empty ini writes nothing at all, and tests that later
    // ask whether the file exists rely on that.
    explicit KBFixture(qint32 speed = 12, qint32 delay = 2, bool canSetRates = true,
                       const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            ui.WriteIni(ini);
        ui.Create();
        auto repeat = std::make_unique<FakeKeyboardRepeat>(speed, delay, canSetRates);
        // Taken before the move further down, which leaves repeat empty. The form holds the object
        // from then on, so this pointer is good only as long as the form lives.
        fake = repeat.get();
        TForm1& form1 = ui.Form1();
        form = std::make_unique<TKBSetupForm>([&form1] { return form1.IniFileName(); },
                                              std::move(repeat));
        // Construction already makes calls of its own: NoteRates, Speed, Delay, SetSpeed and
        // SetDelay, five in all. Their number is kept so that CallsSinceCreation() starts out
        // empty.
        createCalls = fake->calls.size();
    }

    // The window's controls, found by name.
    [[nodiscard]] SpinEdit* Speed() const {
        // findChild gives null when either the object name or the type does not match, so the
        // strings in these finders are tied to the names the form gives its controls.
        return form->findChild<SpinEdit*>(QStringLiteral("SESpeed"));
    }
    [[nodiscard]] SpinEdit* Delay() const {
        return form->findChild<SpinEdit*>(QStringLiteral("SEDelay"));
    }
    [[nodiscard]] QLineEdit* TestField() const {
        return form->findChild<QLineEdit*>(QStringLiteral("LETest"));
    }
    [[nodiscard]] QPushButton* Ok() const {
        return form->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    }
    [[nodiscard]] QPushButton* Cancel() const {
        return form->findChild<QPushButton*>(QStringLiteral("BtnCancel"));
    }

    // What the window asked of the desktop since its creation.
    [[nodiscard]] QStringList CallsSinceCreation() const { return fake->calls.mid(createCalls); }

    // Keyboard focus needs an active window, so tests that press keys call this first. A QVERIFY
    // that fails in here leaves only this helper; the failure is recorded, but the calling test
    // runs on.
    void Show() {
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // The focus may arrive only after events have been processed, hence the polling comparison
    // instead of a single look. The window has to be active already, which Show() sees to.
    void Focus(QWidget* widget) {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // A key pressed as the user presses it: it goes to whatever has the focus.
    static void Press(Qt::Key key, const QString& text = {}) {
        // With a text given, only its first character is sent and key plays no part:
        // Press(Qt::Key_7, "7") sends the character '7'. Without a text the key code itself is
        // sent, as for arrows, Escape or Return. Either way it is a press followed by a release.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (text.isEmpty())
            QTest::keyClick(focus, key);
        else
            QTest::keyClick(focus, text.front().toLatin1());
    }

    // Raw bytes, read without newline translation, so the \r\n in the expected contents is really
    // checked. A missing file and an empty one both give an empty array; tests that must tell them
    // apart ask QFile::exists.
    [[nodiscard]] QByteArray IniContent() const {
        QFile file(ui.IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the form goes before ui. It must stay that way:
    // the form's path function holds a reference to the main window that ui provides.
    UiFixture ui;
    // Not owned; it points into the object handed to the form.
    FakeKeyboardRepeat* fake = nullptr;
    std::unique_ptr<TKBSetupForm> form;
    // Index into fake->calls of the first call made after construction.
    qsizetype createCalls = 0;
};

// The centre of one of a spin box's arrow buttons.
QPoint ArrowButton(QSpinBox* spin, QStyle::SubControl button) {
    // initFrom fills in only what widgets have in common, such as size, state and font. The fields
    // particular to a spin box are set by hand, because the box's own initStyleOption is
    // protected.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    // Both directions are marked as possible whatever the value is, since only the geometry is
    // wanted: the tests also click "up" at 31 and "down" at 0.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    // The rectangle is in the box's own coordinates, which is what QTest::mouseClick expects for
    // its position.
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin).center();
}
} // namespace

// Qt Test runs the private slots in the order of declaration; a slot ending in _data fills the
// table for the slot it is named after, which then runs once per row. The tests share no fixture:
// each builds its windows afresh, so rates, files and typed text do not carry over from one to the
// next.
class TestTKBSetupForm : public QObject {
    Q_OBJECT

private slots:
    void creationPutsSavedRatesIntoForce_data();
    void creationPutsSavedRatesIntoForce();
    void windowAsDesigned();
    void spinBoxesStartAtZero();
    void typingIntoSpinBox_data();
    void typingIntoSpinBox();
    void spinButtonsStepWithinBounds_data();
    void spinButtonsStepWithinBounds();
    void arrowKeysFeedTestFieldNotSpinBox();
    void testFieldStartsAgainAfter31();
    void escapeIsATestKey();
    void tabAndEnterAreNoTestKeys();
    void okAnswered_data();
    void okAnswered();
    void okWithEnterBoundsTypedValue();
    void okWithMouseAfterTypingBeyondBound();
    void okSaveFailureIsReportedAndCloses();
    void cancelButtonRevertsNothing();
    void usesTheSettingsFileItIsGiven();
    void restoreRatesPutsBackRatesOfStart();
    void withoutDesktopRatesTheWindowSaysSo();
    void programRestoresRatesWhenMainWindowCloses();
};

// Two pairs of expectations per row: what the form keeps as read from the file, and what it passes
// on to the desktop. They differ only in the last row, where 45 is kept but 31 is set, and -2 is
// kept but 0 is set.
void TestTKBSetupForm::creationPutsSavedRatesIntoForce_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("iniSpeed");
    QTest::addColumn<int>("iniDelay");
    QTest::addColumn<int>("inForceSpeed");
    QTest::addColumn<int>("inForceDelay");

    // Without a file the defaults 8 and 1 are put into force, not the 12 and 2 the desktop started
    // with.
    QTest::newRow("no file") << QByteArray() << 8 << 1 << 8 << 1;
    QTest::newRow("saved") << QByteArray("[Keyboard]\r\nSpeed=20\r\nDelay=3\r\n") << 20 << 3 << 20
                           << 3;
    // Zero is a value like any other here and must not be taken for a missing entry, which would
    // give 8 and 1.
    QTest::newRow("saved zero") << QByteArray("[Keyboard]\r\nSpeed=0\r\nDelay=0\r\n") << 0 << 0 << 0
                                << 0;
    // Text that is no whole number gives the same result as a missing file.
    QTest::newRow("malformed") << QByteArray("[Keyboard]\r\nSpeed=schnell\r\nDelay=1.5\r\n") << 8
                               << 1 << 8 << 1;
    // Both hexadecimal prefixes are understood: $1F is 1 * 16 + 15 = 31, and 0x2 is 2.
    QTest::newRow("hexadecimal") << QByteArray("[Keyboard]\r\nSpeed=$1F\r\nDelay=0x2\r\n") << 31
                                 << 2 << 31 << 2;
    // Beyond the scales: kept as read, put into force at the nearest end.
    QTest::newRow("beyond the scales")
        << QByteArray("[Keyboard]\r\nSpeed=45\r\nDelay=-2\r\n") << 45 << -2 << 31 << 0;
}

void TestTKBSetupForm::creationPutsSavedRatesIntoForce() {
    QFETCH(QByteArray, ini);
    QFETCH(int, iniSpeed);
    QFETCH(int, iniDelay);
    QFETCH(int, inForceSpeed);
    QFETCH(int, inForceDelay);

    // The starting speed of 12 occurs in none of the rows, so a speed that was never set cannot
    // pass for the expected one.
    KBFixture kb(12, 2, true, ini);
    // The rates of start are noted before anything is changed.
    QCOMPARE(kb.fake->calls,
             QStringList({QStringLiteral("NoteRates"), QStringLiteral("Speed"),
                          QStringLiteral("Delay"), QStringLiteral("SetSpeed %1").arg(inForceSpeed),
                          QStringLiteral("SetDelay %1").arg(inForceDelay)}));
    // The rates of start are unsigned, the ones from the file signed: IniDelay has to be able to
    // hold the -2 of the last row.
    QCOMPARE(kb.form->OrigSpeed, 12u);
    QCOMPARE(kb.form->OrigDelay, 2u);
    QCOMPARE(kb.form->IniSpeed, iniSpeed);
    QCOMPARE(kb.form->IniDelay, iniDelay);
    QCOMPARE(kb.fake->speed, inForceSpeed);
    QCOMPARE(kb.fake->delay, inForceDelay);
    QCOMPARE(kb.IniContent(), ini); // reading writes nothing
}

void TestTKBSetupForm::windowAsDesigned() {
    KBFixture kb;
    TKBSetupForm& form = *kb.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Tastatur einstellen"));
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Wiederholrate (0..31)"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Verzögerung (0..3)"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("LETestLabel"))->text(),
             QStringLiteral("Testfeld (beliebige Taste drücken)"));
    auto* speed = form.findChild<QSpinBox*>(QStringLiteral("SESpeed"));
    auto* delay = form.findChild<QSpinBox*>(QStringLiteral("SEDelay"));
    QCOMPARE(speed->geometry(), QRect(16, 32, 97, 22));
    QCOMPARE(delay->geometry(), QRect(16, 88, 97, 22));
    // The maxima have to agree with the ranges named in the two labels above, 0..31 and 0..3.
    QCOMPARE(speed->maximum(), 31);
    QCOMPARE(delay->maximum(), 3);
    auto* test = form.findChild<QLineEdit*>(QStringLiteral("LETest"));
    QVERIFY(test->isReadOnly());
    QCOMPARE(test->geometry(), QRect(16, 144, 209, 21));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("BtnOK"));
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("BtnCancel"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), QRect(152, 200, 75, 25));
    QCOMPARE(cancel->geometry(), QRect(16, 200, 75, 25));
    // The form is not shown in this test, so isVisible() would be false for any child.
    // isVisibleTo() asks whether the note would appear if the form were shown.
    QVERIFY(!form.findChild<QLabel*>(QStringLiteral("LNoRates"))->isVisibleTo(&form));
}

void TestTKBSetupForm::spinBoxesStartAtZero() {
    // Desktop, file and boxes get different numbers on purpose: 20 and 3, 25 and 2, 0 and 0. The
    // boxes show neither of the first two, so pressing OK without touching them chooses 0 and 0.
    KBFixture kb(20, 3, true, "[Keyboard]\r\nSpeed=25\r\nDelay=2\r\n");
    QCOMPARE(kb.Speed()->value(), 0);
    QCOMPARE(kb.Delay()->value(), 0);
    QCOMPARE(kb.Speed()->text(), QStringLiteral("0"));
}

// While typing, text and value may disagree: the text stays as typed, the value is already
// bounded. Only when the focus leaves the box does the text follow the value.
void TestTKBSetupForm::typingIntoSpinBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shownAfterLeaving");

    QTest::newRow("within bounds") << "17"
                                   << "17" << 17 << "17";
    // The box shows "45" while its value is already 31, the nearest bound; after leaving it shows
    // "31" too.
    QTest::newRow("beyond the maximum") << "45"
                                        << "45" << 31 << "31";
    QTest::newRow("below the minimum") << "-5"
                                       << "-5" << 0 << "0";
    QTest::newRow("plus sign") << "+7"
                               << "+7" << 7 << "7";
    // Letters are dropped one by one as they are typed, so "1a2b" leaves "12".
    QTest::newRow("letters refused") << "1a2b"
                                     << "12" << 12 << "12";
    // Minus signs are let through as characters, but two of them make no number, and the value
    // falls to 0.
    QTest::newRow("not a number") << "--"
                                  << "--" << 0 << "0";
    QTest::newRow("decimal separator") << "1,5"
                                       << "1,5" << 0 << "0";
    QTest::newRow("nothing") << ""
                             << "" << 0 << "0";
}

void TestTKBSetupForm::typingIntoSpinBox() {
    QFETCH(QString, typed);
    QFETCH(QString, shownWhileTyping);
    QFETCH(int, value);
    QFETCH(QString, shownAfterLeaving);

    // A plain window instead of the setup form, so that the box is tested without the form's key
    // handling in between.
    QWidget window;
    // The box inherits this locale from its parent. It makes the comma the decimal separator on
    // any machine, which the row "1,5" depends on.
    window.setLocale(QLocale(QLocale::German, QLocale::Germany));
    auto* spin = new SpinEdit(&window);
    spin->setRange(0, 31);
    // None of the rows expects 9, so a value left over from the start cannot pass for a result.
    spin->setValue(9);
    // Gives the focus somewhere to go; leaving the box is what brings its text into line.
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    spin->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), spin);
    spin->selectAll();
    // Empties the box before typing. In the row "nothing" no key follows, so this alone has to
    // take the value from 9 to 0.
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), shownWhileTyping);
    QCOMPARE(spin->value(), value); // never beyond the bounds, even while typing

    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    QCOMPARE(spin->value(), value);
    QCOMPARE(spin->text(), shownAfterLeaving);
}

void TestTKBSetupForm::spinButtonsStepWithinBounds_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("after");

    QTest::newRow("up") << 4 << true << 5;
    QTest::newRow("down") << 4 << false << 3;
    // At either end a click changes nothing; the value does not wrap round from 31 to 0 or from 0
    // to 31.
    QTest::newRow("up at the maximum") << 31 << true << 31;
    QTest::newRow("down at the minimum") << 0 << false << 0;
}

void TestTKBSetupForm::spinButtonsStepWithinBounds() {
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, after);

    KBFixture kb;
    kb.Show();
    SpinEdit* spin = kb.Speed();
    spin->setValue(start);
    QTest::mouseClick(spin, Qt::LeftButton, {},
                      ArrowButton(spin, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown));
    QCOMPARE(spin->value(), after);
    QCOMPARE(kb.TestField()->text(), QString()); // clicks are no test keys
}

void TestTKBSetupForm::arrowKeysFeedTestFieldNotSpinBox() {
    KBFixture kb;
    kb.Show();
    kb.Speed()->setValue(5);
    kb.Focus(kb.Speed());
    // A plain QSpinBox would step on Up, Down and PageUp. Here the four keys add four marks to the
    // test field and the 5 stays.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home})
        KBFixture::Press(key);
    QCOMPARE(kb.Speed()->value(), 5);
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">>>>"));

    // A character still reaches the box after it has counted as a key.
    kb.Speed()->selectAll();
    // The 5 is selected, so the 7 replaces it rather than being added to it. The same key press
    // also adds the fifth mark.
    KBFixture::Press(Qt::Key_7, QStringLiteral("7"));
    QCOMPARE(kb.Speed()->text(), QStringLiteral("7"));
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">>>>>"));
    // ... and so does backspace.
    KBFixture::Press(Qt::Key_Backspace);
    QCOMPARE(kb.Speed()->text(), QString());
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">>>>>>"));
    // Delete acts on key-down, and is consumed like the arrows.
    auto* edit = kb.Speed()->findChild<QLineEdit*>();
    edit->setText(QStringLiteral("12"));
    // With the cursor in front of "12", a Delete that reached the box would leave "2".
    edit->setCursorPosition(0);
    KBFixture::Press(Qt::Key_Delete);
    QCOMPARE(kb.Speed()->text(), QStringLiteral("12"));
}

void TestTKBSetupForm::testFieldStartsAgainAfter31() {
    KBFixture kb;
    kb.Show();
    // The focus lies on a button, which takes no text itself, so the marks can only come from the
    // form seeing the keys first.
    kb.Focus(kb.Cancel());
    for (int i = 0; i < 31; ++i)
        KBFixture::Press(Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(kb.TestField()->text(), QString(31, QLatin1Char('>')));
    // The 32nd key clears the full field and still counts itself, so one mark is left and not an
    // empty field.
    KBFixture::Press(Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">"));
    // Space on the focused button is a test key too, and does not press it.
    KBFixture::Press(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">>"));
    QVERIFY(kb.form->isVisible());
    // Auto-repeated key-downs count one by one.
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_Right, QString(),
                        Qt::NoModifier);
    // The last argument marks the event as auto-repeat. One first press and one repeat, both
    // without a release as for a key held down, take the field from two marks to four.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeated);
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">>>>"));
}

void TestTKBSetupForm::escapeIsATestKey() {
    KBFixture kb;
    kb.Show();
    kb.Focus(kb.Delay());
    // QDialog by itself closes on Escape. Here the key only adds a mark, and the window stays
    // open.
    KBFixture::Press(Qt::Key_Escape);
    QVERIFY(kb.form->isVisible());
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">"));
    QCOMPARE(kb.CallsSinceCreation(), QStringList());
}

void TestTKBSetupForm::tabAndEnterAreNoTestKeys() {
    KBFixture kb;
    kb.Show();
    kb.Focus(kb.Speed());
    KBFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), kb.Delay());
    // The tab order runs from the speed box over the delay box and the test field to "Abbrechen"
    // and then OK. The field has to be still empty after the four steps.
    KBFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), kb.TestField());
    KBFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), kb.Cancel());
    KBFixture::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), kb.Ok());
    QCOMPARE(kb.TestField()->text(), QString());

    // Enter on the focused "Abbrechen" presses it.
    kb.Focus(kb.Cancel());
    // OK is the default button, yet the focused "Abbrechen" takes the key. Had OK been pressed
    // instead, SetSpeed and SetDelay would show up among the calls checked below.
    KBFixture::Press(Qt::Key_Return);
    QVERIFY(!kb.form->isVisible());
    QCOMPARE(kb.TestField()->text(), QString());
    QCOMPARE(kb.CallsSinceCreation(), QStringList());
}

// "Nein" and "Abbrechen" both leave the file unwritten; they differ in that "Abbrechen" returns to
// the open window.
void TestTKBSetupForm::okAnswered_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("staysOpen");

    QTest::newRow("Ja") << int(QMessageBox::Yes) << true << false;
    QTest::newRow("Nein") << int(QMessageBox::No) << false << false;
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << true;
}

void TestTKBSetupForm::okAnswered() {
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, staysOpen);

    KBFixture kb;
    kb.Show();
    kb.Speed()->setValue(20);
    kb.Delay()->setValue(2);
    QSignalSpy chosen(kb.form.get(), &TKBSetupForm::RatesChosen);
    // Has to exist before the click: the message boxes are modal, so click() comes back only once
    // they have been answered.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    kb.Ok()->click();

    // The rates are in force before the question is asked, whatever the answer.
    QCOMPARE(kb.CallsSinceCreation(),
             QStringList({QStringLiteral("SetSpeed 20"), QStringLiteral("SetDelay 2")}));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<KeyboardSettings>(), (KeyboardSettings{20, 2}));
    // first() must not be called on an empty list, hence the check before it.
    QVERIFY(!answerer.seen.isEmpty());
    const ModalAnswerer::Seen& question = answerer.seen.first();
    QCOMPARE(question.objectName, QStringLiteral("SaveQuestion"));
    QCOMPARE(question.title, QStringLiteral("Informationen"));
    QCOMPARE(question.text, QStringLiteral("Setup speichern?"));
    QCOMPARE(question.icon, QMessageBox::Information);
    // Sorted because the order of the buttons in a message box depends on the platform's style.
    // '&' sorts before 'A', which puts "&Ja" and "&Nein" in front of "Abbrechen".
    QStringList buttons = question.buttons;
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                   QStringLiteral("Abbrechen")}));

    if (saved) {
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).text, Saved);
        QCOMPARE(answerer.seen.at(1).title, ProgramTitle());
        QCOMPARE(answerer.seen.at(1).icon, QMessageBox::NoIcon);
        QCOMPARE(kb.IniContent(), QByteArray("[Keyboard]\r\nSpeed=20\r\nDelay=2\r\n"));
    } else {
        QCOMPARE(answerer.seen.size(), 1);
        // The fixture wrote no file, so its mere existence would mean that something was saved.
        QVERIFY(!QFile::exists(kb.ui.IniPath()));
    }
    QCOMPARE(kb.form->isVisible(), staysOpen);
    // 0 is the result of a dialog that has not been accepted, so it fits the window that stays
    // open.
    QCOMPARE(kb.form->result(), staysOpen ? 0 : int(QDialog::Accepted));
    if (staysOpen) {
        // The new rates can be tried in the test field at once.
        kb.Show();
        // The message box had taken over the activation, so the window was shown and activated
        // once more before the focus can be set.
        kb.Focus(kb.Speed());
        KBFixture::Press(Qt::Key_Down);
        QCOMPARE(kb.TestField()->text(), QStringLiteral(">"));
    }
}

// The typed 45 reaches the desktop as 31, although the focus had not left the box when Return was
// pressed. The delay was not touched and goes out as 0, the value its box starts with.
void TestTKBSetupForm::okWithEnterBoundsTypedValue() {
    KBFixture kb;
    kb.Show();
    kb.Focus(kb.Speed());
    kb.Speed()->selectAll();
    QTest::keyClicks(kb.Speed(), QStringLiteral("45"));
    ModalAnswerer answerer{QMessageBox::No};
    KBFixture::Press(Qt::Key_Return); // OK, the default button, while the box has the focus
    QCOMPARE(kb.CallsSinceCreation(),
             QStringList({QStringLiteral("SetSpeed 31"), QStringLiteral("SetDelay 0")}));
    QCOMPARE(kb.Speed()->text(), QStringLiteral("31"));
    QVERIFY(!kb.form->isVisible());
}

// The same rule with the mouse and the other box: 9 becomes 3, the maximum of the delay. The file
// receives both rates, the untouched speed of 0 included.
void TestTKBSetupForm::okWithMouseAfterTypingBeyondBound() {
    KBFixture kb;
    kb.Show();
    kb.Focus(kb.Delay());
    kb.Delay()->selectAll();
    QTest::keyClicks(kb.Delay(), QStringLiteral("9"));
    ModalAnswerer answerer{QMessageBox::Yes};
    QTest::mouseClick(kb.Ok(), Qt::LeftButton);
    QCOMPARE(kb.CallsSinceCreation(),
             QStringList({QStringLiteral("SetSpeed 0"), QStringLiteral("SetDelay 3")}));
    QCOMPARE(kb.IniContent(), QByteArray("[Keyboard]\r\nSpeed=0\r\nDelay=3\r\n"));
}

void TestTKBSetupForm::okSaveFailureIsReportedAndCloses() {
    KBFixture kb(12, 2, true, "[Keyboard]\r\nSpeed=4\r\nDelay=0\r\n");
    // Without write permission the save must fail, while the file stays readable for the
    // comparison of its contents below.
    QFile::setPermissions(kb.ui.IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    kb.Show();
    kb.Speed()->setValue(30);
    ModalAnswerer answerer{QMessageBox::Yes};
    kb.Ok()->click();
    // The question comes first, then the error report in place of the message that the settings
    // were saved.
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen.at(1).icon, QMessageBox::Critical);
    QCOMPARE(
        answerer.seen.at(1).text,
        QStringLiteral("In %1 kann nicht geschrieben werden.").arg(kb.ui.Form1().IniFileName()));
    QCOMPARE(kb.fake->speed, 30); // already in force
    // The failed save leaves the old contents whole, with neither rate replaced.
    QCOMPARE(kb.IniContent(), QByteArray("[Keyboard]\r\nSpeed=4\r\nDelay=0\r\n"));
    QVERIFY(!kb.form->isVisible());
}

void TestTKBSetupForm::cancelButtonRevertsNothing() {
    KBFixture kb;
    kb.Show();
    kb.Speed()->setValue(25);
    kb.Delay()->setValue(3);
    kb.Focus(kb.Speed());
    KBFixture::Press(Qt::Key_Up);
    // No answer is given to it because no question is expected; it is there to record any message
    // box that might appear.
    ModalAnswerer answerer;
    kb.Cancel()->click();
    QVERIFY(!kb.form->isVisible());
    QCOMPARE(kb.form->result(), int(QDialog::Rejected));
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(kb.CallsSinceCreation(), QStringList());
    QCOMPARE(kb.fake->speed, 8); // what creation put into force
    QVERIFY(!QFile::exists(kb.ui.IniPath()));

    kb.Show(); // shown again: as the user left it
    QCOMPARE(kb.Speed()->value(), 25);
    QCOMPARE(kb.Delay()->value(), 3);
    // The mark comes from the Up key pressed before "Abbrechen". Closing only hides the window, so
    // showing it again clears neither the test field nor the boxes.
    QCOMPARE(kb.TestField()->text(), QStringLiteral(">"));
}

void TestTKBSetupForm::usesTheSettingsFileItIsGiven() {
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QString path = other.filePath(QStringLiteral("Anders.ini"));
    {
        // The inner block closes the file, so its bytes are written out before the form reads
        // them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Keyboard]\r\nSpeed=3\r\nDelay=2\r\n");
    }
    auto repeat = std::make_unique<FakeKeyboardRepeat>(12, 2, true);
    FakeKeyboardRepeat* fake = repeat.get();
    // No main window is involved: the form knows the file only through the function it is given,
    // both for reading and for saving.
    TKBSetupForm form([path] { return path; }, std::move(repeat));
    QCOMPARE(form.IniSpeed, 3);
    QCOMPARE(form.IniDelay, 2);
    QCOMPARE(fake->speed, 3);

    form.findChild<SpinEdit*>(QStringLiteral("SESpeed"))->setValue(9);
    ModalAnswerer answerer{QMessageBox::Yes};
    form.findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The delay changes from 2 to 0 although nobody touched its box: OK saves what the boxes show,
    // and they start at 0 instead of the file's values.
    QCOMPARE(file.readAll(), QByteArray("[Keyboard]\r\nSpeed=9\r\nDelay=0\r\n"));
}

void TestTKBSetupForm::restoreRatesPutsBackRatesOfStart() {
    // The speed goes from 17 to 8 at creation, to 30 with OK and back to 17; the delay from 3 to
    // 1, to 0 and back to 3. Restoring must therefore skip both changes and not just undo the
    // last.
    KBFixture kb(17, 3);
    kb.Speed()->setValue(30);
    {
        ModalAnswerer answerer{QMessageBox::No};
        kb.Ok()->click();
    }
    QCOMPARE(kb.fake->speed, 30);
    kb.form->RestoreRates();
    QCOMPARE(kb.CallsSinceCreation().last(), QStringLiteral("RestoreNotedRates"));
    QCOMPARE(kb.fake->speed, 17);
    QCOMPARE(kb.fake->delay, 3);
}

void TestTKBSetupForm::withoutDesktopRatesTheWindowSaysSo() {
    KBFixture kb(0, 0, false);
    kb.Show();
    auto* note = kb.form->findChild<QLabel*>(QStringLiteral("LNoRates"));
    QVERIFY(note->isVisible());
    // Only a part of the sentence is compared, so the rest of its wording may change.
    QVERIFY(note->text().contains(QStringLiteral("nicht eingestellt werden")));
    // The whole note is inside the window.
    QVERIFY(kb.form->rect().contains(note->geometry()));
    // Rates can still be chosen and saved for a desktop that takes them.
    kb.Speed()->setValue(11);
    ModalAnswerer answerer{QMessageBox::Yes};
    kb.Ok()->click();
    // Saving does not depend on whether the desktop takes rates.
    QCOMPARE(kb.IniContent(), QByteArray("[Keyboard]\r\nSpeed=11\r\nDelay=0\r\n"));
}

void TestTKBSetupForm::programRestoresRatesWhenMainWindowCloses() {
    // The program's own windows this time, since the link between closing the main window and
    // restoring the rates lies outside the form.
    UiFixture ui;
    ui.CreateAndShow();
    TKBSetupForm& form = *ui.windows->KBSetupForm;
    // Offscreen there are no desktop rates to set: the program says so and changes none.
    QVERIFY(!form.Repeat().CanSetRates());
    // The cast gives null if the program had chosen another kind of keyboard access, so it is
    // checked before use.
    auto* fake = dynamic_cast<FakeKeyboardRepeat*>(&form.Repeat());
    QVERIFY(fake);
    // The default delay, recorded as the last step of creation. The fake notes the call even
    // though it reports that rates cannot be set.
    QCOMPARE(fake->calls.last(), QStringLiteral("SetDelay 1"));
    ui.Form1().close();
    QCOMPARE(fake->calls.last(), QStringLiteral("RestoreNotedRates"));
}

// The Q_OBJECT class is defined in a source file and not in a header, so moc's output has to be
// included here, after the class.
QTEST_MAIN(TestTKBSetupForm)
#include "test_tkbsetupform.moc"
