// The program information window: picture, scroll ranges, snapping back, painting, showings.
#include "ui/setup/tinfoform.h"
#include "ui/uifixture.h"

#include <QAction>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {
// The range and snap figures below follow from this size and the 16 pixel scroll bars: a maximum
// is the picture's extent less the visible extent, so 657 - (617 - 16) = 56 across and 586 - (412
// - 16) = 190 down.
constexpr QSize PictureSize(657, 586);
constexpr QSize DesignedClient(617, 412);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter watches the widget without owning it and must be installed before the paints it
    // is to count.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints itself while being
        // counted.
        return false;
    }
};

// Converted to RGB32 because QImage comparison takes the format into account; VerifyView() brings
// the grabbed picture to the same format.
QImage Picture() {
    return QImage(QStringLiteral(":/INFO")).convertToFormat(QImage::Format_RGB32);
}
} // namespace

class TestTInfoForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pictureIsTheResource();
    void designedWindow();
    void designedRanges();
    void viewAtScrollPositions_data();
    void viewAtScrollPositions();
    void growingBeyondPictureSnapsBack_data();
    void growingBeyondPictureSnapsBack();
    void shrinkingEnlargesRange();
    void positionBeyondNewMaximumIsPulledBack();
    void scrollingRepaints();
    void wheelOverPicturePans();
    void stateKeptBetweenShowings();
    void minimisedWindowComesBack();

private:
    // Looked up by object name on each call, because init() builds a new form for every test and
    // data row. init() checks that all three lookups succeed, so the tests use the pointers
    // without further checks.
    QScrollBar* SBX() { return form->findChild<QScrollBar*>(QStringLiteral("SBX")); }
    QScrollBar* SBY() { return form->findChild<QScrollBar*>(QStringLiteral("SBY")); }
    QWidget* PB() { return form->findChild<QWidget*>(QStringLiteral("PB")); }
    void VerifyView();

    std::unique_ptr<TInfoForm> form;
};

void TestTInfoForm::init() {
    form = std::make_unique<TInfoForm>();
    QVERIFY(SBX() && SBY() && PB());
}

void TestTInfoForm::cleanup() {
    form.reset();
}

// The paint box shows the picture's block at the two scroll positions, pixel for pixel.
void TestTInfoForm::VerifyView() {
    const QImage shown = PB()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect block(QPoint(SBX()->value(), SBY()->value()), PB()->size());
    // Must come before the copy: QImage::copy() fills areas outside the image instead of failing,
    // so a block reaching past the edge would otherwise be compared with padding.
    QVERIFY(QRect(QPoint(0, 0), PictureSize).contains(block));
    QCOMPARE(shown, Picture().copy(block));
    const QPoint corner(PB()->width() - 1, PB()->height() - 1);
    QCOMPARE(shown.pixel(corner), Picture().pixel(block.bottomRight()));
}

void TestTInfoForm::pictureIsTheResource() {
    // Loaded directly rather than through Picture(), whose conversion to RGB32 would drop the
    // indexed format and colour table checked here.
    const QImage resource(QStringLiteral(":/INFO"));
    QCOMPARE(resource.size(), PictureSize);
    QCOMPARE(resource.format(), QImage::Format_Indexed8);
    QCOMPARE(resource.colorCount(), 16);
    // Not one colour: a picture that carries text.
    QVERIFY(resource.copy(0, 0, 601, 396).convertToFormat(QImage::Format_RGB32) !=
            QImage(601, 396, QImage::Format_RGB32));
}

void TestTInfoForm::designedWindow() {
    // Everything up to show() is read from a form that has only been constructed.
    QCOMPARE(form->objectName(), QStringLiteral("InfoForm"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Programm-Informationen"));
    QCOMPARE(form->pos(), QPoint(387, 173));
    QCOMPARE(form->size(), DesignedClient);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The three children tile the client area: 601 + 16 = 617 across and 396 + 16 = 412 down. The
    // horizontal bar takes the full width, so the vertical one ends above it at 396.
    QCOMPARE(PB()->geometry(), QRect(0, 0, 601, 396));
    QCOMPARE(SBX()->geometry(), QRect(0, 396, 617, 16));
    QCOMPARE(SBY()->geometry(), QRect(601, 0, 16, 396));
    for (QScrollBar* bar : {SBX(), SBY()}) {
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), 1);
    }
}

void TestTInfoForm::designedRanges() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->size(), DesignedClient);
    QCOMPARE(SBX()->minimum(), 0);
    QCOMPARE(SBX()->maximum(), 56);
    QCOMPARE(SBY()->minimum(), 0);
    QCOMPARE(SBY()->maximum(), 190);
}

void TestTInfoForm::viewAtScrollPositions_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("top left") << 0 << 0;
    // The block ends exactly on the picture's last column and row: 56 + 601 = 657 and 190 + 396 =
    // 586.
    QTest::newRow("both maxima") << 56 << 190;
    QTest::newRow("right edge, top") << 56 << 0;
    QTest::newRow("left edge, bottom") << 0 << 190;
    // Two different values, so mixing up the axes would show.
    QTest::newRow("inside") << 13 << 77;
}

void TestTInfoForm::viewAtScrollPositions() {
    QFETCH(int, x);
    QFETCH(int, y);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    SBX()->setValue(x);
    SBY()->setValue(y);
    // QScrollBar clamps setValue() to its range, so this makes sure the row's own position is
    // viewed and not a clamped one.
    QCOMPARE(SBX()->value(), x);
    QCOMPARE(SBY()->value(), y);
    VerifyView();
}

void TestTInfoForm::growingBeyondPictureSnapsBack_data() {
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("result");
    QTest::addColumn<int>("maxX");
    QTest::addColumn<int>("maxY");
    // The widest window is picture plus vertical bar, 657 + 16 = 673; at that width nothing is
    // left to scroll and the maximum is 0. One pixel less shows 656 columns and leaves a maximum
    // of 1. Heights work the same way with 586 + 16 = 602.
    QTest::newRow("wider") << QSize(700, 412) << QSize(673, 412) << 0 << 190;
    QTest::newRow("exactly as wide") << QSize(673, 412) << QSize(673, 412) << 0 << 190;
    QTest::newRow("one narrower") << QSize(672, 412) << QSize(672, 412) << 1 << 190;
    QTest::newRow("taller") << QSize(617, 650) << QSize(617, 602) << 56 << 0;
    QTest::newRow("exactly as tall") << QSize(617, 602) << QSize(617, 602) << 56 << 0;
    QTest::newRow("one lower") << QSize(617, 601) << QSize(617, 601) << 56 << 1;
    QTest::newRow("both") << QSize(1000, 900) << QSize(673, 602) << 0 << 0;
}

void TestTInfoForm::growingBeyondPictureSnapsBack() {
    QFETCH(QSize, requested);
    QFETCH(QSize, result);
    QFETCH(int, maxX);
    QFETCH(int, maxY);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->resize(requested);
    // No event loop runs after resize(), so the size and both ranges must already be corrected
    // when that call returns.
    QCOMPARE(form->size(), result);
    QCOMPARE(SBX()->maximum(), maxX);
    QCOMPARE(SBY()->maximum(), maxY);
    SBX()->setValue(maxX);
    SBY()->setValue(maxY);
    VerifyView();
}

void TestTInfoForm::shrinkingEnlargesRange() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->resize(500, 300);
    QCOMPARE(form->size(), QSize(500, 300));
    // The bar's 16 pixels hide part of the picture and so add to the range: 657 - 484 visible
    // columns = 173, and below 586 - 284 = 302.
    QCOMPARE(SBX()->maximum(), 657 - 500 + 16);
    QCOMPARE(SBY()->maximum(), 586 - 300 + 16);
    SBX()->setValue(SBX()->maximum());
    SBY()->setValue(SBY()->maximum());
    VerifyView();
}

void TestTInfoForm::positionBeyondNewMaximumIsPulledBack() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->resize(500, 300);
    // Both values are the maxima at 500 x 300, so returning to the designed size, with maxima 56
    // and 190, leaves them out of range.
    SBX()->setValue(173);
    SBY()->setValue(302);
    // Created after the positions are set, so the spies count only changes caused by the resize.
    // One signal each means the value goes straight to the new maximum.
    QSignalSpy xChanges(SBX(), &QScrollBar::valueChanged);
    QSignalSpy yChanges(SBY(), &QScrollBar::valueChanged);
    form->resize(DesignedClient);
    QCOMPARE(SBX()->value(), 56);
    QCOMPARE(SBY()->value(), 190);
    QCOMPARE(xChanges.count(), 1);
    QCOMPARE(yChanges.count(), 1);
    VerifyView();

    // Growing on one axis only pulls back that axis.
    SBX()->setValue(20);
    // 500 - 16 leaves 484 visible rows, so the vertical maximum drops to 586 - 484 = 102 and pulls
    // back 190. The width is unchanged, so 20 stays.
    form->resize(617, 500);
    QCOMPARE(SBX()->value(), 20);
    QCOMPARE(SBY()->value(), 102);
    VerifyView();
}

void TestTInfoForm::scrollingRepaints() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    PaintCounter counter(PB());
    // Paints still pending from the showing happen now, not during the checks below.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QScrollBar* bar : {SBX(), SBY()}) {
        // Taken anew for each bar, so the second bar has to cause a paint of its own. The paint
        // may arrive later through the event loop, hence the waiting check.
        const int before = counter.paints;
        bar->setValue(bar->value() + 5);
        QTRY_VERIFY(counter.paints > before);
    }
}

void TestTInfoForm::wheelOverPicturePans() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QPointF at(100, 100);
    // Sends a wheel event straight to the paint box, not to a bar. The pixel delta is empty, so
    // only the angle counts, and sendEvent() delivers at once, so positions can be checked right
    // after.
    auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(at, PB()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(PB(), &wheel);
    };
    turn(QPoint(0, -120), Qt::NoModifier); // toward the user: further down the picture
    // One notch, an angle of 120, moves the view 40 pixels although the bars' single step is 1.
    QCOMPARE(SBY()->value(), 40);
    QCOMPARE(SBX()->value(), 0);
    // Ten notches would lead to 40 + 400 = 440; the position stops at the maximum of 190.
    turn(QPoint(0, -120 * 10), Qt::NoModifier);
    QCOMPARE(SBY()->value(), 190);
    turn(QPoint(0, 120), Qt::NoModifier);
    QCOMPARE(SBY()->value(), 150);
    // With Shift held, the vertical wheel moves the horizontal position and leaves the vertical
    // one alone.
    turn(QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(SBX()->value(), 40);
    QCOMPARE(SBY()->value(), 150);
    // A sideways turn pans across without Shift: 40 + 40 = 80 stops at 56.
    turn(QPoint(-120, 0), Qt::NoModifier);
    QCOMPARE(SBX()->value(), 56);
    VerifyView();
}

// Shown from the main window's menu twice: the second showing finds the size and scroll
// positions the first one left.
void TestTInfoForm::stateKeptBetweenShowings() {
    UiFixture fixture;
    TForm1& form1 = fixture.CreateAndShow();
    TInfoForm& info = *fixture.windows->InfoForm;
    auto* infoAction = form1.findChild<QAction*>(QStringLiteral("Info1"));
    QVERIFY(infoAction);
    auto* sbx = info.findChild<QScrollBar*>(QStringLiteral("SBX"));
    auto* sby = info.findChild<QScrollBar*>(QStringLiteral("SBY"));

    bool firstModal = false;
    // Queued before the action is triggered, because trigger() returns only once the modal window
    // has closed; the timer fires inside that window's event loop. The check of firstModal right
    // after trigger() relies on this.
    QTimer::singleShot(0, &info, [&] {
        firstModal = info.isVisible() && info.isModal();
        // At 640 x 450 the maxima are 33 and 152, so 30 and 120 are kept unclamped.
        info.resize(640, 450);
        sbx->setValue(30);
        sby->setValue(120);
        info.close();
    });
    infoAction->trigger();
    QVERIFY(firstModal);
    QVERIFY(!info.isVisible());

    // A default QSize is invalid, so the comparison fails if the second callback never runs.
    QSize secondSize;
    QPoint secondPositions;
    QPoint secondPlace;
    QTimer::singleShot(0, &info, [&] {
        secondSize = info.size();
        secondPositions = QPoint(sbx->value(), sby->value());
        secondPlace = info.pos();
        // The first showing ended with close(), this one ends with reject().
        info.reject();
    });
    infoAction->trigger();
    QCOMPARE(secondSize, QSize(640, 450));
    QCOMPARE(secondPositions, QPoint(30, 120));
    QCOMPARE(secondPlace, QPoint(387, 173));
    QCOMPARE(sbx->maximum(), 657 - 640 + 16);
    QCOMPARE(sby->maximum(), 586 - 450 + 16);
}

// A window manager may minimise it although its title bar asks for no minimise box.
void TestTInfoForm::minimisedWindowComesBack() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->resize(640, 450);
    SBY()->setValue(100);
    form->setWindowState(Qt::WindowMinimized);
    // Nothing in the test restores the window; the waiting check runs the event loop until the
    // form has done so itself. Size and scroll position must survive the round trip.
    QTRY_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    QCOMPARE(form->size(), QSize(640, 450));
    QCOMPARE(SBY()->value(), 100);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTInfoForm)
#include "test_tinfoform.moc"
