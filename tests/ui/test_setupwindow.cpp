// What all setup windows share: name, caption, look, designed bounds, the makers of controls,
// and OK as "ask, save, close" with each answer to the question, a save that fails, and the
// steps some windows run before saving; and the rule of the windows that edit a settings
// section: shown with the value in force, OK confirming before it asks.
#include "core/zeigworterror.h"
#include "settings/predictionsettings.h"
#include "testsupport/modalanswerer.h"
#include "ui/setup/sectionsetupwindow.h"
#include "ui/setup/setupwindow.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/spinedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
// A setup window as a window class makes one, with the protected parts opened for the test.
class SampleWindow : public SetupWindow {
public:
    // Passes only a name and a caption. The designed font, button face and bounds stay off until a
    // test calls for them, which withoutTheLookTheWindowKeepsQtsDefaults depends on.
    SampleWindow()
        : SetupWindow(QStringLiteral("SampleForm"), QStringLiteral("Probe einstellen")) {}

    using SetupWindow::ApplyDesignedBounds;
    using SetupWindow::AskSaveClose;
    using SetupWindow::ConfirmSaved;
    using SetupWindow::DesignedBounds;
    using SetupWindow::MakeButton;
    using SetupWindow::MakeCheckBox;
    using SetupWindow::MakeLabel;
    using SetupWindow::MakeSpinBox;
    using SetupWindow::MakeSpinEdit;
    using SetupWindow::UseButtonFace;
    using SetupWindow::UseDesignedFont;
};

// Notes, for each message box as it is shown, its object name and whether the window was
// still visible at that moment.
class BoxWatcher : public QObject {
public:
    // The filter sits on the application object because AskSaveClose creates its boxes itself, and
    // the test has no pointer to them beforehand. The window is only borrowed and must outlive the
    // watcher.
    explicit BoxWatcher(QWidget* window)
        : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~BoxWatcher() override { qApp->removeEventFilter(this); }

    // The two lists grow together, so the same index in both belongs to the same box: shown.at(1)
    // names the second box and windowVisible.at(1) tells whether the window was visible behind it.
    QStringList shown;
    QList<bool> windowVisible;

protected:
    // Returns false in every case, so the box still receives its own show event and other filters
    // can react to it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shown << box->objectName();
                // Visibility has to be read at this moment. Once AskSaveClose has returned the
                // window is hidden in either order, and the difference between "report, then
                // close" and "close, then report" is gone.
                windowVisible << m_window->isVisible();
            }
        }
        return false;
    }

private:
    QWidget* m_window;
};

// A window of one settings section as the windows of the features make one: one control for
// one value, the value in force held by the test, what it confirms and writes logged.
class SampleSectionWindow : public SectionSetupWindow<PredictionSettings> {
public:
    // Both inForce and log are captured by reference, so they must outlive the window. That lets a
    // test change inForce between two showings and have the window read the new value. writeFails
    // is copied and stays fixed for the window's life.
    SampleSectionWindow(PredictionSettings& inForce, QStringList& log, bool writeFails = false)
        : SectionSetupWindow([&inForce] { return inForce; },
                             [&log, writeFails](const PredictionSettings& value) {
                                 // Throws before the log entry is made, so a failed write leaves
                                 // no "saved" line behind.
                                 if (writeFails)
                                     throw SettingsWriteError(
                                         QStringLiteral("In /x kann nicht geschrieben werden"));
                                 log << QStringLiteral("saved %1").arg(value.Count);
                             },
                             QStringLiteral("SampleSectionForm"),
                             QStringLiteral("Probe einstellen"))
        , m_log(log) {
        // The range 1 to 8 matters to the tests: a spin box clamps what lies outside it, so the
        // values they use (3, 5 and 7) all have to fit.
        Count = MakeSpinBox(this, QStringLiteral("SECount"), SpinBoxBounds(16, 16), 1, 8);
    }

    // Starts from default settings and replaces only Count, the one value that has a control. The
    // other fields therefore carry their defaults, not the values in force.
    [[nodiscard]] PredictionSettings ControlSettings() const override {
        PredictionSettings settings;
        settings.Count = Count->value();
        return settings;
    }

    QSpinBox* Count;

protected:
    void ShowInForce(const PredictionSettings& inForce) override { Count->setValue(inForce.Count); }
    // Logs into the list that the save function and BoxLog also write to, so confirming, asking
    // and saving end up in one sequence whose order can be compared.
    void Confirm(const PredictionSettings& edited) override {
        m_log << QStringLiteral("confirmed %1").arg(edited.Count);
    }

private:
    QStringList& m_log;
};

// Adds the object name of each message box, as it is shown, to a log.
class BoxLog : public QObject {
public:
    // Takes the test's own list instead of keeping one, so that box names fall between the
    // "confirmed" and "saved" entries in the order in which things happened.
    explicit BoxLog(QStringList& log)
        : m_log(log) {
        qApp->installEventFilter(this);
    }
    ~BoxLog() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            m_log << watched->objectName();
        return false;
    }

private:
    QStringList& m_log;
};

// Has to return void, because QVERIFY leaves the function with a plain return when it fails.
// Waiting for exposure matters because a platform may put a window on screen some time after
// show() returns.
void ShowWindow(QDialog& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}
} // namespace

// Qt Test finds the private slots through the meta object and runs a slot ending in _data first,
// to fill the table for the test of the same name. The plain SetupWindow is tried through
// SampleWindow, the settings section variant through SampleSectionWindow. Boxes are answered by a
// ModalAnswerer, which also records what was shown.
class TestSetupWindow : public QObject {
    Q_OBJECT

private slots:
    void nameCaptionAndLook();
    void withoutTheLookTheWindowKeepsQtsDefaults();
    void designedBoundsAreTheOuterBounds();
    void makersNameAndPlaceTheControls();
    void okAnswered_data();
    void okAnswered();
    void okSaveFailure_data();
    void okSaveFailure();
    void otherErrorsOfTheSaveGoOn_data();
    void otherErrorsOfTheSaveGoOn();
    void confirmationAlone();
    void sectionWindowShowsTheValueInForce();
    void sectionWindowOkConfirmsThenAsks_data();
    void sectionWindowOkConfirmsThenAsks();
};

void TestSetupWindow::nameCaptionAndLook() {
    SampleWindow window;
    window.UseDesignedFont();
    window.UseButtonFace();
    QCOMPARE(window.objectName(), QStringLiteral("SampleForm"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Probe einstellen"));
    // QFont::family() gives the family that was asked for, not the one the system found, so this
    // holds on a machine without that font too.
    QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window.font().pixelSize(), 11);
    QCOMPARE(window.backgroundRole(), QPalette::Button);
    QVERIFY(window.autoFillBackground());

    // Naming a family replaces the default one only; the size remains 11 pixels.
    window.UseDesignedFont(QStringLiteral("Tahoma"));
    QCOMPARE(window.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(window.font().pixelSize(), 11);
}

void TestSetupWindow::withoutTheLookTheWindowKeepsQtsDefaults() {
    SampleWindow window;
    // An untouched dialog serves as the yardstick, since the default font and background role
    // depend on platform and style and can't be written down as constants.
    const QDialog plain;
    QCOMPARE(window.font(), plain.font());
    QCOMPARE(window.backgroundRole(), plain.backgroundRole());
    QVERIFY(!window.autoFillBackground());
    // There is no bounds object until ApplyDesignedBounds has been called, so callers must expect
    // null here.
    QVERIFY(!window.DesignedBounds());
}

void TestSetupWindow::designedBoundsAreTheOuterBounds() {
    SampleWindow window;
    window.ApplyDesignedBounds(QRect(289, 129, 247, 271));
    ::OuterBounds* bounds = window.DesignedBounds();
    QVERIFY(bounds);
    // Without a window manager there is no frame: the outer bounds are the window's own.
    QCOMPARE(window.geometry(), QRect(289, 129, 247, 271));
    // Applied again, the same bounds object takes the new ones.
    window.ApplyDesignedBounds(QRect(289, 129, 247, 320));
    // Compares pointers, not contents: a pointer taken after the first call must still be valid
    // and current after the second one.
    QCOMPARE(window.DesignedBounds(), bounds);
    QCOMPARE(window.geometry(), QRect(289, 129, 247, 320));
}

// The makers are static and get the parent as their first argument. Finding each control again
// through findChild proves two things at once, that it became a child of the window and that it
// carries the given object name.
void TestSetupWindow::makersNameAndPlaceTheControls() {
    SampleWindow window;
    // A label is given a position only, unlike the other controls, which get a full rectangle. Its
    // size follows from its text through sizeHint().
    QLabel* label = SampleWindow::MakeLabel(&window, QStringLiteral("Label1"),
                                            QStringLiteral("Text"), {20, 16});
    SpinEdit* spinEdit =
        SampleWindow::MakeSpinEdit(&window, QStringLiteral("SESpeed"), {16, 32, 97, 22}, 0, 31);
    QSpinBox* spinBox =
        SampleWindow::MakeSpinBox(&window, QStringLiteral("SETempo"), {16, 234, 97, 22}, -10, 10);
    QPushButton* button = SampleWindow::MakeButton(&window, QStringLiteral("BtnOK"),
                                                   QStringLiteral("OK"), {152, 200, 75, 25});
    QCheckBox* check = SampleWindow::MakeCheckBox(&window, QStringLiteral("CBSprechen"),
                                                  QStringLiteral("Sprechen"), {16, 16, 290, 20});

    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1")), label);
    QCOMPARE(label->text(), QStringLiteral("Text"));
    QCOMPARE(label->pos(), QPoint(20, 16));
    QCOMPARE(label->size(), label->sizeHint());

    QCOMPARE(window.findChild<SpinEdit*>(QStringLiteral("SESpeed")), spinEdit);
    QCOMPARE(spinEdit->geometry(), QRect(16, 32, 97, 22));
    QCOMPARE(spinEdit->minimum(), 0);
    QCOMPARE(spinEdit->maximum(), 31);
    QCOMPARE(spinEdit->value(), 0);
    QCOMPARE(spinEdit->text(), QStringLiteral("0"));

    QCOMPARE(window.findChild<QSpinBox*>(QStringLiteral("SETempo")), spinBox);
    // MakeSpinBox must yield a plain QSpinBox and not the SpinEdit of the other maker.
    // findChild<QSpinBox*> alone would not tell them apart if one derives from the other, hence
    // the cast.
    QVERIFY(!qobject_cast<SpinEdit*>(spinBox));
    QCOMPARE(spinBox->geometry(), QRect(16, 234, 97, 22));
    QCOMPARE(spinBox->minimum(), -10);
    QCOMPARE(spinBox->maximum(), 10);

    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("BtnOK")), button);
    QCOMPARE(button->text(), QStringLiteral("OK"));
    QCOMPARE(button->geometry(), QRect(152, 200, 75, 25));

    QCOMPARE(window.findChild<QCheckBox*>(QStringLiteral("CBSprechen")), check);
    QCOMPARE(check->text(), QStringLiteral("Sprechen"));
    QCOMPARE(check->geometry(), QRect(16, 16, 290, 20));
}

// "done" lists the callbacks that ran and "boxes" the message boxes that came up, both in order.
// The answer is stored as an int and turned back into a StandardButton by okAnswered.
void TestSetupWindow::okAnswered_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("withStepBefore");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("done");
    QTest::addColumn<QStringList>("boxes");

    const QString question = QStringLiteral("SaveQuestion");
    const QString message = QStringLiteral("PlainMessage");
    QTest::newRow("Ja") << int(QMessageBox::Yes) << false << true
                        << QStringList{QStringLiteral("save")} << QStringList{question, message};
    QTest::newRow("Nein") << int(QMessageBox::No) << false << true << QStringList{}
                          << QStringList{question};
    // Cancel is the one answer that keeps the window open; "Nein" closes it without saving.
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << false << QStringList{}
                               << QStringList{question};
    QTest::newRow("Ja, step before")
        << int(QMessageBox::Yes) << true << true
        << QStringList{QStringLiteral("before"), QStringLiteral("save")}
        << QStringList{question, message};
    // The step before saving also runs on "Nein", where no save follows, and is left out on
    // "Abbrechen". So it depends on the answer and can't run before the question has been put.
    QTest::newRow("Nein, step before")
        << int(QMessageBox::No) << true << true << QStringList{QStringLiteral("before")}
        << QStringList{question};
    QTest::newRow("Abbrechen, step before")
        << int(QMessageBox::Cancel) << true << false << QStringList{} << QStringList{question};
}

void TestSetupWindow::okAnswered() {
    QFETCH(int, answer);
    QFETCH(bool, withStepBefore);
    QFETCH(bool, closes);
    QFETCH(QStringList, done);
    QFETCH(QStringList, boxes);

    SampleWindow window;
    ShowWindow(window);
    QStringList did;
    SetupWindow::OkSteps steps;
    if (withStepBefore)
        steps.beforeSave = [&did] { did << QStringLiteral("before"); };
    // Must exist before AskSaveClose is called, because that call doesn't return until its boxes
    // have been answered.
    ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
    const bool closed = window.AskSaveClose([&did] { did << QStringLiteral("save"); }, steps);

    QCOMPARE(closed, closes);
    QCOMPARE(did, done);
    QCOMPARE(window.isVisible(), !closes);
    // "Nein" gives Accepted as well. The result says that OK closed the window, not that anything
    // was saved.
    if (closes)
        QCOMPARE(window.result(), int(QDialog::Accepted));
    QStringList names;
    for (const ModalAnswerer::Seen& seen : answerer.seen)
        names << seen.objectName;
    QCOMPARE(names, boxes);

    // first() needs a non-empty list. The comparison of the names above guarantees that, since
    // QCOMPARE leaves the test when it fails and each row expects at least the question.
    const ModalAnswerer::Seen& question = answerer.seen.first();
    QCOMPARE(question.title, QStringLiteral("Informationen"));
    QCOMPARE(question.text, QStringLiteral("Setup speichern?"));
    QCOMPARE(question.icon, QMessageBox::Information);
    // Only the "Ja" rows expect a second box, the confirmation. It differs from the question in
    // its title, which is the program's, in having no icon and in offering just one button.
    if (boxes.size() > 1) {
        const ModalAnswerer::Seen& confirmation = answerer.seen.at(1);
        QCOMPARE(confirmation.text, QStringLiteral("Einstellungen gespeichert."));
        QCOMPARE(confirmation.title, ProgramTitle());
        QCOMPARE(confirmation.icon, QMessageBox::NoIcon);
        QCOMPARE(confirmation.buttons, QStringList{QStringLiteral("OK")});
    }
}

// The flag only swaps the order of closing and reporting; the end state checked by okSaveFailure
// is the same for both rows.
void TestSetupWindow::okSaveFailure_data() {
    QTest::addColumn<bool>("reportAfterClosing");
    QTest::addColumn<bool>("visibleDuringReport");

    QTest::newRow("reported, then closed") << false << true;
    QTest::newRow("closed, then reported") << true << false;
}

void TestSetupWindow::okSaveFailure() {
    QFETCH(bool, reportAfterClosing);
    QFETCH(bool, visibleDuringReport);

    SampleWindow window;
    ShowWindow(window);
    BoxWatcher watcher(&window);
    ModalAnswerer answerer{QMessageBox::Yes};
    SetupWindow::OkSteps steps;
    steps.reportAfterClosing = reportAfterClosing;
    // AskSaveClose handles a SettingsWriteError itself: the exception doesn't reach the test, and
    // the call returns true because the window closes despite the failed save.
    const bool closed = window.AskSaveClose(
        [] { throw SettingsWriteError(QStringLiteral("In /x kann nicht geschrieben werden")); },
        steps);

    QVERIFY(closed);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // No confirmation: the question, then the report.
    QCOMPARE(watcher.shown,
             QStringList({QStringLiteral("SaveQuestion"), QStringLiteral("ErrorReport")}));
    // Index 1 is the error report, index 0 the question. The comparison of the names just above
    // makes sure that both entries exist.
    QCOMPARE(watcher.windowVisible.at(1), visibleDuringReport);
    // The exception text has no full stop at its end; the report adds it.
    QCOMPARE(answerer.seen.at(1).text, QStringLiteral("In /x kann nicht geschrieben werden."));
    QCOMPARE(answerer.seen.at(1).icon, QMessageBox::Critical);
}

void TestSetupWindow::otherErrorsOfTheSaveGoOn_data() {
    QTest::addColumn<bool>("reportAfterClosing");
    QTest::addColumn<bool>("visibleAfter");

    // Not the program's own errors: they leave OK as they came, for the general error handling.
    QTest::newRow("report while open") << false << true;
    // With reportAfterClosing the window is closed before the save runs, so it is already hidden
    // when the exception passes through. Without it the exception arrives first and the window
    // stays open.
    QTest::newRow("report after closing") << true << false;
}

void TestSetupWindow::otherErrorsOfTheSaveGoOn() {
    QFETCH(bool, reportAfterClosing);
    QFETCH(bool, visibleAfter);

    SampleWindow window;
    ShowWindow(window);
    ModalAnswerer answerer{QMessageBox::Yes};
    SetupWindow::OkSteps steps;
    steps.reportAfterClosing = reportAfterClosing;
    // A std::runtime_error stands for whatever isn't a SettingsWriteError. It must come out of
    // AskSaveClose with its type intact.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             window.AskSaveClose([] { throw std::runtime_error("disk"); }, steps));
    QCOMPARE(window.isVisible(), visibleAfter);
    // The one box is the question. Neither an error report nor a confirmation may appear for such
    // an error.
    QCOMPARE(answerer.seen.size(), 1);
}

void TestSetupWindow::confirmationAlone() {
    SampleWindow window;
    ShowWindow(window);
    ModalAnswerer answerer;
    window.ConfirmSaved();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().objectName, QStringLiteral("PlainMessage"));
    QCOMPARE(answerer.seen.first().text, QStringLiteral("Einstellungen gespeichert."));
    // The public constant and the text on screen must agree, so that other code can refer to the
    // message through SavedText.
    QCOMPARE(SetupWindow::SavedText, answerer.seen.first().text);
    QVERIFY(window.isVisible()); // a save outside OK closes nothing
}

// Each showing starts from the value in force at that moment: neither the controls as the last
// showing left them (closed with "Abbrechen") nor the value of an earlier showing.
void TestSetupWindow::sectionWindowShowsTheValueInForce() {
    PredictionSettings inForce;
    inForce.Count = 3;
    QStringList log;
    SampleSectionWindow window(inForce, log);
    ShowWindow(window);
    QCOMPARE(window.Count->value(), 3);
    window.Count->setValue(7);
    // ControlSettings reads the controls, so it gives 7 while inForce still holds 3. The reject
    // below drops the 7, and the next showing is back at 3.
    QCOMPARE(window.ControlSettings().Count, 7);
    window.reject();
    QVERIFY(!window.isVisible());

    ShowWindow(window);
    QCOMPARE(window.Count->value(), 3);
    window.reject();

    inForce.Count = 5; // changed elsewhere while the window was hidden
    ShowWindow(window);
    QCOMPARE(window.Count->value(), 5);
    window.reject();
    QVERIFY(log.isEmpty()); // nothing confirmed, nothing written
}

// The value in force is 3 and the control is set to 7, so each "7" in the expected log proves that
// the edited value was passed on. "confirmed 7" leads in every row, even for "Abbrechen", because
// confirming comes before the question.
void TestSetupWindow::sectionWindowOkConfirmsThenAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("log");

    const QString confirmed = QStringLiteral("confirmed 7");
    const QString question = QStringLiteral("SaveQuestion");
    QTest::newRow("Ja") << int(QMessageBox::Yes) << false << true
                        << QStringList{confirmed, question, QStringLiteral("saved 7"),
                                       QStringLiteral("PlainMessage")};
    QTest::newRow("Nein") << int(QMessageBox::No) << false << true
                          << QStringList{confirmed, question};
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << false
                               << QStringList{confirmed, question};
    // There is no "saved 7" here, since the save function throws before it logs, and ErrorReport
    // takes the place of PlainMessage. The window closes all the same.
    QTest::newRow("Ja, the write fails")
        << int(QMessageBox::Yes) << true << true
        << QStringList{confirmed, question, QStringLiteral("ErrorReport")};
}

void TestSetupWindow::sectionWindowOkConfirmsThenAsks() {
    QFETCH(int, answer);
    QFETCH(bool, writeFails);
    QFETCH(bool, closes);
    QFETCH(QStringList, log);

    PredictionSettings inForce;
    inForce.Count = 3;
    QStringList done;
    SampleSectionWindow window(inForce, done, writeFails);
    ShowWindow(window);
    window.Count->setValue(7);
    {
        // The block limits both helpers to the OK click, so only boxes shown during it get into
        // the log and the filter is gone before the lists are compared.
        BoxLog boxes(done);
        ModalAnswerer answerer{QMessageBox::StandardButton(answer)};
        window.BtnOKClick();
        QCOMPARE(answerer.seen.first().text, QStringLiteral("Setup speichern?"));
    }
    QCOMPARE(done, log);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(inForce.Count, 3); // the window puts nothing into force itself
    // Needed for the "Abbrechen" row, where the window is still open at this point.
    window.reject();
}

QTEST_MAIN(TestSetupWindow)
#include "test_setupwindow.moc"
