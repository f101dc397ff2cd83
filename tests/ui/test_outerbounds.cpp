// Outer bounds on a real X server, first without a window manager, then under openbox, which
// the test starts itself: the designed and saved bounds are those of the frame, and saving
// after a restart writes back exactly what the previous save wrote.
//
// The frame is measured twice: as Qt reports it and as the X server and the window manager
// report it (the client window's place on the screen and the _NET_FRAME_EXTENTS property).
#include "testsupport/modalanswerer.h"
#include "testsupport/openboxprocess.h"
#include "ui/uifixture.h"
#include "ui/widgets/outerbounds.h"

#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* XDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A CARDINAL/WINDOW property of a window as a list of numbers; empty when it is not there.
QList<long> Property(Window window, const char* name, Atom type) {
    Display* display = XDisplay();
    const Atom atom = XInternAtom(display, name, False);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QList<long> values;
    if (XGetWindowProperty(display, window, atom, 0, 16, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        actualType == type && format == 32) {
        const auto* numbers = reinterpret_cast<const long*>(data);
        values = QList<long>(numbers, numbers + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool WindowManagerRunning() {
    Display* display = XDisplay();
    return !Property(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
}

// The outer bounds of a shown window as the X server and the window manager tell them: the
// client window's place and size on the screen, grown by the frame extents the window manager
// announced (left, right, top, bottom).
QRect ServerOuterBounds(const QWidget& widget) {
    Display* display = XDisplay();
    const auto window = Window(widget.winId());
    XSync(display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    QMargins frame;
    const QList<long> extents = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4)
        frame = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    return QRect(x, y, attributes.width, attributes.height).marginsAdded(frame);
}

// Whether the window manager has let go of a window it managed, as it does when the window is
// hidden: its ICCCM state is no longer "normal".
bool ReleasedByWindowManager(const QWidget& widget) {
    const Atom type = XInternAtom(XDisplay(), "WM_STATE", False);
    const QList<long> state = Property(Window(widget.winId()), "WM_STATE", type);
    return state.isEmpty() || state[0] != NormalState;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QRect Designed(198, 110, 409, 530);

} // namespace

class TestOuterBounds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Declared in this order: openbox starts in the first test that needs it.
    void withoutWindowManager();
    void designedBoundsAreTheFrames();
    void saveAfterRestartWritesTheSameFile();
    void savedPlacementIsTheFrames();
    void anyWindowTakesItsOuterBounds();
    void boardSetupTakesItsDesignedBounds();

private:
    void StartWindowManager();

    OpenboxProcess m_windowManager;
};

void TestOuterBounds::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY(XDisplay());
    QVERIFY2(!WindowManagerRunning(), "the X server of this test must start without a window "
                                      "manager; the test starts its own");
}

void TestOuterBounds::StartWindowManager() {
    m_windowManager.Start();
    if (!QTest::currentTestFailed())
        QVERIFY(WindowManagerRunning());
}

void TestOuterBounds::withoutWindowManager() {
    UiFixture ui;
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    QTRY_COMPARE(ServerOuterBounds(form), Designed);
    QCOMPARE(form.frameGeometry(), Designed);
    QCOMPARE(form.geometry(), Designed); // no frame: the window is its own outer bounds
    QCOMPARE(form.OuterBounds(), Designed);
}

void TestOuterBounds::designedBoundsAreTheFrames() {
    StartWindowManager();
    UiFixture ui;
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    QTRY_COMPARE(ServerOuterBounds(form), Designed);
    QTRY_COMPARE(form.OuterBounds(), Designed);
    QVERIFY2(form.geometry().width() < Designed.width() &&
                 form.geometry().height() < Designed.height(),
             "openbox put no frame around the window");
}

void TestOuterBounds::saveAfterRestartWritesTheSameFile() {
    StartWindowManager();
    UiFixture ui;
    ModalAnswerer answerer;
    TForm1& first = ui.CreateAndShow();
    QTRY_COMPARE(ServerOuterBounds(first), Designed);
    QTRY_COMPARE(first.OuterBounds(), Designed);
    first.Speichern->trigger();
    const QByteArray saved = ReadFile(ui.IniPath());
    QVERIFY(saved.contains("Top=110\r\nLeft=198\r\nWidth=409\r\nHeight=530\r\n"));

    for (int restart = 1; restart <= 2; ++restart) {
        ui.windows.reset();
        TForm1& form = ui.CreateAndShow();
        QTRY_COMPARE(ServerOuterBounds(form), Designed);
        QTRY_COMPARE(form.OuterBounds(), Designed);
        form.Speichern->trigger();
        QCOMPARE(ReadFile(ui.IniPath()), saved);
    }
}

void TestOuterBounds::savedPlacementIsTheFrames() {
    StartWindowManager();
    UiFixture ui;
    ui.WriteIni("[System]\r\nSchrift=60\r\n[Placement]\r\nTop=150\r\nLeft=250\r\nWidth=520\r\n"
                "Height=470\r\n");
    ModalAnswerer answerer;
    TForm1& form = ui.CreateAndShow();
    const QRect saved(250, 150, 520, 470);
    QTRY_COMPARE(ServerOuterBounds(form), saved);
    QTRY_COMPARE(form.OuterBounds(), saved);

    // Moved and sized by the program once the frame is known, as by a rebuild.
    form.SetOuterLeft(100);
    form.SetOuterTop(80);
    form.SetOuterWidth(450);
    form.SetOuterHeight(500);
    QTRY_COMPARE(ServerOuterBounds(form), QRect(100, 80, 450, 500));
    form.RebuildBoard();
    QTRY_COMPARE(ServerOuterBounds(form), saved);
    QTRY_COMPARE(form.OuterBounds(), saved);
}

// Any top-level window, here a dialog with the bounds of the board setup, shown, hidden and
// shown again.
void TestOuterBounds::anyWindowTakesItsOuterBounds() {
    StartWindowManager();
    QDialog dialog;
    auto* bounds = new OuterBounds(&dialog);
    const QRect designed(312, 161, 366, 623);
    bounds->Set(designed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(ServerOuterBounds(dialog), designed);
    QTRY_COMPARE(bounds->Get(), designed);
    QVERIFY(dialog.geometry() != designed);
    dialog.hide();
    QTRY_VERIFY(ReleasedByWindowManager(dialog));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(ServerOuterBounds(dialog), designed);
    QTRY_COMPARE(bounds->Get(), designed);
}

void TestOuterBounds::boardSetupTakesItsDesignedBounds() {
    StartWindowManager();
    UiFixture ui;
    ui.Create();
    TSetupForm& setup = *ui.windows->SetupForm;
    const QRect designed(312, 161, 366, 623);
    setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    QTRY_COMPARE(ServerOuterBounds(setup), designed);
    QVERIFY(setup.geometry() != designed);
    // The controls sit where they are designed inside the client area.
    QCOMPARE(setup.BitBtn2->geometry(), QRect(264, 552, 75, 25));
    QCOMPARE(setup.GBText->width(), setup.width());
}

QTEST_MAIN(TestOuterBounds)
#include "test_outerbounds.moc"
