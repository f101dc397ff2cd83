// Dwell selection in the main window, on a clock moved by hand: the mode among the others, the
// pointer's moves as the window system reports them to the window, selections (control items
// included), the menu bar and the text doing nothing, the time shown on the box, problems told
// in the window, and the setup window with its section.
#include "../scan/fakescanclock.h"
#include "features/dwellselector.h"
#include "settings/inifile.h"
#include "testsupport/featureaccess.h"
#include "testsupport/modalanswerer.h"
#include "text/controlrow.h"
#include "ui/features/dwell/dwellfeature.h"
#include "ui/features/dwell/tdwellsetupform.h"
#include "ui/uifixture.h"
#include "ui/widgets/problemnotice.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QWindow>

namespace {
// Plays pointer movements against the real main window in dwell mode and checks what gets
// selected, highlighted and shown. Rig starts the window, hands the feature a hand-moved clock,
// chooses the mode and parks the pointer on the text. Its Run method turns a short script into
// mouse events for the native window and into steps of that clock, so a dwell time passes without
// waiting and is exact to the millisecond. The pointer and the clock keep their state between two
// calls of Run, so a test can stop midway, look, and carry on.
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=a;b;c\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n";

// The program's windows with the dwell mode chosen, on a clock of the test's.
struct Rig {
    // The window must be showing first, since PointerAt needs its native window. The clock is
    // exchanged before the mode is chosen, so that no dwell starts on the real one.
    explicit Rig(const QByteArray& ini = BoardIni) {
        ui.WriteIni(ini);
        ui.CreateAndShow();
        auto clockOwned = std::make_unique<FakeScanClock>();
        // The plain pointer is taken before the move: the feature owns the clock from then on, and
        // the test keeps this way to advance it.
        clock = clockOwned.get();
        Dwell().UseClock(std::move(clockOwned));
        ModeAction()->trigger();
        // Starts from a known place where no box is under the pointer, wherever the real pointer
        // may be.
        PointerAt(OffTheBoard());
    }

    DwellFeature& Dwell() { return FeatureOf<DwellFeature>(ui.Form1()); }
    QAction* ModeAction() {
        return ui.Form1().findChild<QAction*>(QStringLiteral("Verweilklick1"));
    }
    // Row 0 is the control row, so the rows of the ini text begin at 1. The indexes are not
    // checked.
    ItemBox* Box(int row, int item) { return ui.Board().Rows[row]->Items[item]; }
    QPoint CentreOf(int row, int item) {
        ItemBox* box = Box(row, item);
        return box->mapToGlobal(box->rect().center());
    }
    QPoint OffTheBoard() {
        return ui.Form1().Memo1->mapToGlobal(ui.Form1().Memo1->rect().center());
    }
    // A move of the pointer as the window system reports it to the main window.
    void PointerAt(const QPoint& global) {
        // The event goes to the native window and not to a widget, so Qt passes it on as it would
        // a real move. The handle exists once the window has been shown.
        QWindow* window = ui.Form1().windowHandle();
        const QPointF local = window->mapFromGlobal(global);
        // No button is down: it is a plain hover, which is all that a dwell user can do.
        QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
    void PointerLeaves() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(ui.Form1().windowHandle(), &leave);
    }

    // Blank-separated steps: b<row>.<item> puts the pointer on the centre of a box, j moves it
    // a few pixels within that box, e<n> n pixels past its right edge, o takes it off the board
    // (onto the text), m onto the menu bar, l out of the window, w<ms> waits.
    void Run(const QString& script) {
        // These three last for one call only. A script using e must therefore have its own b step
        // before it, while the pointer itself stays where the previous script left it.
        QPoint at = OffTheBoard();
        ItemBox* on = nullptr;
        int wobble = 0;
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            switch (step.at(0).toLatin1()) {
            case 'b': {
                // "b1.2" gives row 1, item 2.
                const QStringList place = step.mid(1).split(QLatin1Char('.'));
                on = Box(place[0].toInt(), place[1].toInt());
                at = CentreOf(place[0].toInt(), place[1].toInt());
                PointerAt(at);
                break;
            }
            case 'e':
                QVERIFY(on);
                // Counts from the last pixel inside the box: with a width of 100, e6 gives x = 100
                // - 1 + 6 = 105, six pixels to the right of pixel 99.
                PointerAt(on->mapToGlobal(
                    QPoint(on->width() - 1 + step.mid(1).toInt(), on->height() / 2)));
                break;
            case 'j': {
                // Offsets from the centre, not from the last position, so repeated steps tremble
                // around one point and do not drift out of the box.
                static const QPoint wobbles[] = {{2, 1}, {-3, 2}, {1, -2}, {-2, -1}};
                PointerAt(at + wobbles[wobble++ % 4]);
                break;
            }
            case 'o':
                PointerAt(OffTheBoard());
                break;
            case 'm': {
                QMenuBar* bar = ui.Form1().MainMenu1;
                PointerAt(bar->mapToGlobal(QPoint(bar->width() - 5, bar->height() / 2)));
                break;
            }
            case 'l':
                PointerLeaves();
                break;
            case 'w':
                // Moves the test's clock by that many milliseconds; no real time is spent waiting.
                clock->Advance(step.mid(1).toLongLong());
                break;
            default:
                QFAIL(qPrintable(QStringLiteral("unknown script step ") + step));
            }
        }
    }

    UiFixture ui;
    // Borrowed from the feature, which owns it, and set in the constructor.
    FakeScanClock* clock = nullptr;
};
} // namespace

class TestDwellFeature : public QObject {
    Q_OBJECT
private slots:
    void modeAndSetupTakeTheirPlaces();
    void dwellWorksTheBoard_data();
    void dwellWorksTheBoard();
    void boxUnderThePointerCarriesTheHighlight();
    void boxShowsTheTimeRunning();
    void menuBarAndTextDoNothing();
    void anotherModeEndsIt();
    void problemIsShownInTheWindow();
    void setupWindowEditsTheSection();
    void settingsReadAtStart();
};

void TestDwellFeature::modeAndSetupTakeTheirPlaces() {
    Rig rig;
    TForm1& form = rig.ui.Form1();
    QAction* mode = rig.ModeAction();
    QVERIFY(mode);
    QCOMPARE(mode->text(), QStringLiteral("Verweilklick"));
    QVERIFY(mode->isChecked());
    QVERIFY(!form.Maus1->isChecked());
    const QList<QAction*> modes = form.Steuerung1->actions();
    QVERIFY(modes.indexOf(mode) > modes.indexOf(form.Automatik1));
    QCOMPARE(form.Mode(), InputMode::Feature);
    // The caption names the mode and tells the user what to do in it.
    QVERIFY(form.windowTitle().endsWith(
        QStringLiteral("Verweilklick-Bedienung (Zeiger ruhen lassen)")));
    QAction* setup = form.findChild<QAction*>(QStringLiteral("VerweilklickSetup1"));
    QVERIFY(setup);
    QCOMPARE(setup->text(), QStringLiteral("Verweilklick-Setup"));
    const QList<QAction*> system = form.Setup1->actions();
    // Among the features' entries, which stand before "Einstellungen speichern".
    QVERIFY(system.indexOf(setup) > system.indexOf(form.RS232Setup1));
    QVERIFY(system.indexOf(setup) < system.indexOf(form.Speichern));
}

void TestDwellFeature::dwellWorksTheBoard_data() {
    QTest::addColumn<QString>("settings"); // the section's lines
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // No lines in the section, so the defaults apply: a dwell of 1000 ms and no repeat.
    const QString none;
    QTest::newRow("rest: selected") << none << "b1.0 w1000"
                                    << "a";
    QTest::newRow("rest, a millisecond short: nothing") << none << "b1.0 w999"
                                                        << "";
    // Five waits of 200 ms add up to the full 1000 with four small moves in between; if a move
    // restarted the time, nothing would be written.
    QTest::newRow("moves within the box keep the time")
        << none << "b1.1 w200 j w200 j w200 j w200 j w200"
        << "b";
    QTest::newRow("leaving early: nothing") << none << "b1.0 w800 o w3000"
                                            << "";
    // The 800 ms spent on "a" are not carried over: "c" needs its own full 1000.
    QTest::newRow("leaving to another box: that one when its time is up")
        << none << "b1.0 w800 b1.2 w1000"
        << "c";
    // Without a repeat time a box is spent after its selection, even if the pointer goes on moving
    // inside it.
    QTest::newRow("staying after a selection: once only") << none << "b1.1 w1000 j w3000 j w3000"
                                                          << "b";
    QTest::newRow("left and come back: again") << none << "b1.0 w1000 o w100 b1.0 w1000"
                                               << "aa";
    QTest::newRow("out of the window and back: again") << none << "b1.0 w1000 l w100 b1.0 w1000"
                                                       << "aa";
    // "a" and "b" are written first; dwelling on item 1 of the control row then takes the "b" away
    // again.
    QTest::newRow("control item") << none << "b1.0 w1000 b1.1 w1000 b0.1 w1000"
                                  << "a";
    // One selection after the dwell time at 1000 ms, then one for each further 2000, at 3000 and
    // 5000: three in all.
    QTest::newRow("repeat time") << "Wiederholzeit=2000"
                                 << "b1.1 w1000 w2000 w2000"
                                 << "bbb";
    QTest::newRow("shorter time") << "Auswahlzeit=400"
                                  << "b1.2 w400"
                                  << "c";
    // Six pixels outside is within the eight allowed, so the time runs on and 500 + 500 completes
    // it.
    QTest::newRow("trembling past the edge, within the tolerance") << "Toleranz=8"
                                                                   << "b1.0 w500 e6 w500"
                                                                   << "a";
    // The same movement with two pixels allowed ends the dwell at 500 ms, and the remaining 500
    // are too short for any other box.
    QTest::newRow("trembling past the edge, beyond the tolerance") << "Toleranz=2"
                                                                   << "b1.0 w500 e6 w500"
                                                                   << "";
}

void TestDwellFeature::dwellWorksTheBoard() {
    QFETCH(QString, settings);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    // The data row's lines go into the section before the window is created, so they are read at
    // the start as a user's settings would be.
    Rig rig(BoardIni + "[Verweilklick]\r\n" + settings.toLatin1() + "\r\n");
    rig.Run(script);
    QCOMPARE(rig.ui.Output(), expected);
}

void TestDwellFeature::boxUnderThePointerCarriesTheHighlight() {
    Rig rig;
    // There is no wait in this script: the highlight follows the pointer at once, without the
    // dwell time.
    rig.Run(QStringLiteral("b2.2"));
    QCOMPARE(rig.ui.Board().CurrentRow, 2);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 2);
    // Tag holds the box's plain colour, so a different Color means highlighted, and an equal one,
    // as further down, means that the highlight has gone.
    QVERIFY(rig.Box(2, 2)->Color() != rig.Box(2, 2)->Tag);
    rig.Run(QStringLiteral("b0.1"));
    QCOMPARE(rig.ui.Board().CurrentRow, 0);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
    QCOMPARE(rig.Box(2, 2)->Color(), rig.Box(2, 2)->Tag);
    // Off the boxes the highlight stays where it was.
    rig.Run(QStringLiteral("o w2000"));
    QCOMPARE(rig.ui.Board().CurrentRow, 0);
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
}

void TestDwellFeature::boxShowsTheTimeRunning() {
    Rig rig;
    rig.Run(QStringLiteral("b1.1 w500"));
    const std::optional<double> half = rig.Box(1, 1)->Progress();
    QVERIFY(half);
    // The display moves on in steps of StepMs, so at 500 of 1000 ms it may differ from one half by
    // up to one step.
    QVERIFY2(qAbs(*half - 0.5) <= double(DwellSelector::StepMs) / 1000,
             qPrintable(QString::number(*half)));
    // The pointer is still on the box, so this brings the same dwell to 800 ms; the 200 further
    // down complete it.
    rig.Run(QStringLiteral("w300"));
    QVERIFY(*rig.Box(1, 1)->Progress() > *half);
    // Selected: the box carries the plain highlight.
    rig.Run(QStringLiteral("w200"));
    QCOMPARE(rig.ui.Output(), QStringLiteral("b"));
    QCOMPARE(rig.Box(1, 1)->Progress(), std::nullopt);
    // Leaving takes it away at once.
    rig.Run(QStringLiteral("b1.2 w300"));
    QVERIFY(rig.Box(1, 2)->Progress());
    rig.Run(QStringLiteral("o"));
    QCOMPARE(rig.Box(1, 2)->Progress(), std::nullopt);
    // With the pointer off the boxes no timer may be left running.
    QCOMPARE(rig.clock->ActiveTimers(), 0);
}

// The carer's menu: on the bar (or the text) nothing is highlighted, nothing runs.
void TestDwellFeature::menuBarAndTextDoNothing() {
    Rig rig;
    // The dwell breaks off at 300 ms when the pointer reaches the bar, and the 5000 ms there must
    // not finish it.
    rig.Run(QStringLiteral("b1.1 w300 m w5000"));
    QCOMPARE(rig.ui.Output(), QString());
    QCOMPARE(rig.clock->ActiveTimers(), 0);
    rig.Run(QStringLiteral("o w5000"));
    QCOMPARE(rig.ui.Output(), QString());
    // The highlight stays on the box that the pointer was last on.
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
}

void TestDwellFeature::anotherModeEndsIt() {
    Rig rig;
    rig.Run(QStringLiteral("b1.1 w300"));
    rig.ui.Form1().Maus1Click();
    QVERIFY(!rig.ModeAction()->isChecked());
    // The display of the running time goes with the mode, although the pointer has not moved.
    QCOMPARE(rig.Box(1, 1)->Progress(), std::nullopt);
    // First the old dwell gets time to finish, then a new box gets the pointer. Neither may
    // select, and the highlight must stay on item 1.
    rig.Run(QStringLiteral("w3000 b1.2 w3000"));
    QCOMPARE(rig.ui.Output(), QString());
    QCOMPARE(rig.ui.Board().CurrentZeile().Current, 1);
    // Chosen again, it works again.
    rig.ModeAction()->trigger();
    rig.Run(QStringLiteral("b1.2 w1000"));
    QCOMPARE(rig.ui.Output(), QStringLiteral("c"));
}

// A user who cannot click cannot close a box.
void TestDwellFeature::problemIsShownInTheWindow() {
    Rig rig;
    // Would catch and record a message box; the list being empty at the end shows that none was
    // opened.
    ModalAnswerer answerer;
    emit rig.Dwell().Problem(QStringLiteral("Etwas ging schief."));
    auto* notice = rig.ui.Form1().findChild<ProblemNotice*>();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->Messages(), QStringList({QStringLiteral("Etwas ging schief.")}));
    QVERIFY(answerer.seen.isEmpty());
}

void TestDwellFeature::setupWindowEditsTheSection() {
    Rig rig;
    TDwellSetupForm& setup = rig.Dwell().SetupWindow();
    setup.show();
    QCOMPARE(setup.windowTitle(), QStringLiteral("Verweilklick einstellen"));
    // The window shows seconds while the settings and the ini file hold milliseconds, so the 0.6
    // entered below is saved as 600.
    QCOMPARE(setup.SEDwell->value(), 1.0);
    QCOMPARE(setup.SEDwell->minimum(), 0.3);
    QCOMPARE(setup.SEDwell->maximum(), 5.0);
    QVERIFY(!setup.CBRepeat->isChecked());
    // The repeat time can be edited only while its check box is set.
    QVERIFY(!setup.SERepeat->isEnabled());
    QCOMPARE(setup.SETolerance->value(), 8);
    setup.SEDwell->setValue(0.6);
    setup.CBRepeat->setChecked(true);
    QVERIFY(setup.SERepeat->isEnabled());
    setup.SERepeat->setValue(1.5);
    setup.SETolerance->setValue(3);
    {
        // Stands ready to answer Yes if OK brings up a message box, and is gone again at the end
        // of the block.
        ModalAnswerer answerer(QMessageBox::Yes);
        setup.BtnOK->click();
        QTRY_VERIFY(!setup.isVisible());
    }
    QCOMPARE(rig.Dwell().Settings().DwellMs, 600);
    QCOMPARE(rig.Dwell().Settings().RepeatMs, 1500);
    QCOMPARE(rig.Dwell().Settings().TolerancePx, 3);
    // Opened after the window has closed, so it reads what was really written. The fallback of 0
    // differs from the expected values, so a missing key fails the test.
    const IniFile saved(rig.ui.IniPath());
    QCOMPARE(saved.ReadInteger(QStringLiteral("Verweilklick"), QStringLiteral("Auswahlzeit"), 0),
             600);
    QCOMPARE(saved.ReadInteger(QStringLiteral("Verweilklick"), QStringLiteral("Wiederholzeit"), 0),
             1500);
    // In force at once.
    rig.Run(QStringLiteral("b1.0 w600 w1500"));
    QCOMPARE(rig.ui.Output(), QStringLiteral("aa"));
    // Cancelled edits are gone at the next showing.
    setup.show();
    setup.SEDwell->setValue(4.0);
    setup.BtnCancel->click();
    setup.show();
    // Back at the saved 0.6: showing the window loads the settings again and drops the 4.0 that
    // was cancelled.
    QCOMPARE(setup.SEDwell->value(), 0.6);
    setup.BtnCancel->click();
}

void TestDwellFeature::settingsReadAtStart() {
    // Three kinds of value: 99999 is above the range and is cut to 5000, 700 is taken as it
    // stands, and "x" is no number, so the tolerance falls back to 8.
    Rig rig(BoardIni +
            "[Verweilklick]\r\nAuswahlzeit=99999\r\nWiederholzeit=700\r\nToleranz=x\r\n");
    QCOMPARE(rig.Dwell().Settings().DwellMs, 5000);
    QCOMPARE(rig.Dwell().Settings().RepeatMs, 700);
    QCOMPARE(rig.Dwell().Settings().TolerancePx, 8);
}

QTEST_MAIN(TestDwellFeature)
#include "test_dwellfeature.moc"
