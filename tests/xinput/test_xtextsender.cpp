// Sending on a real X server: the text goes to the window of another program that was active
// before ours, under openbox (which the test starts itself), and our window is active again
// afterwards; without a window manager, without a window before ours, with that window gone or
// with a key held, nothing is typed anywhere. Sending goes on from the event loop: while it waits
// for a key, our window keeps working, and a second sending then does nothing.
#include "platform/desktop/textsender.h"
#include "testsupport/openboxprocess.h"
#include "testsupport/paintspy.h"
#include "testsupport/typetargetprocess.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace {

constexpr int ArrivalTimeoutMs = 10000;
// The longest a sending takes: a wait for keys, then two for windows, of 3 s each.
constexpr int FinishTimeoutMs = 15000;

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

Window RootProperty(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window value = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1)
        value = *reinterpret_cast<const Window*>(data);
    if (data)
        XFree(data);
    return value;
}

Window ActiveWindow(Display* display) {
    return RootProperty(display, "_NET_ACTIVE_WINDOW");
}

// Asks the window manager to activate a window, as a pager would.
void RequestActivation(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

void Key(Display* display, KeySym keysym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, CurrentTime);
    XSync(display, False);
}

using Target = TypeTargetProcess;

} // namespace

class TestXTextSender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Declared in this order: openbox starts in the first test that needs it.
    void refusesWithoutWindowManager();
    void typesIntoTheWindowActiveBefore();
    void knowsTheWindowActiveWhenWatchingStarts();
    void takesTheWindowUnderOursWhenOursWasActiveFirst();
    void waitsUntilTheKeysAreReleased();
    void ourWindowWorksWhileItWaits();
    void ignoresASecondSendingMeanwhile();
    void refusesWhileAKeyIsHeld();
    void refusesWithoutAWindowBefore();
    void refusesWhenTheWindowIsGone();
    void refusesAnEmptyText();

private:
    void StartWindowManager();
    // Starts the target and waits until the window manager made it active.
    void StartTarget(Target& target);
    // Makes our window active, the target then no longer.
    void ActivateOurs(const Target* target = nullptr);
    // Sends from our window and waits until the sender says how it went; callers look at
    // QTest::currentTestFailed() after it.
    QString Sent(TextSender& sender, const QString& text);

    DisplayPtr m_display;
    OpenboxProcess m_windowManager;
    QLineEdit m_ours;
};

void TestXTextSender::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_display.reset(XOpenDisplay(nullptr));
    QVERIFY(m_display);
    QVERIFY2(RootProperty(m_display.get(), "_NET_SUPPORTING_WM_CHECK") == None,
             "the X server of this test must start without a window manager; the test starts "
             "its own");
    m_ours.setWindowTitle(QStringLiteral("Unser Fenster"));
    m_ours.resize(400, 60);
    m_ours.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ours));
}

void TestXTextSender::cleanup() {
    m_ours.clear();
}

void TestXTextSender::StartWindowManager() {
    m_windowManager.Start();
}

void TestXTextSender::StartTarget(Target& target) {
    QVERIFY(target.Start());
    QTRY_VERIFY_WITH_TIMEOUT(target.active, 10000);
    QTRY_VERIFY(!m_ours.isActiveWindow());
}

void TestXTextSender::ActivateOurs(const Target* target) {
    RequestActivation(m_display.get(), Window(m_ours.winId()));
    QTRY_VERIFY(m_ours.isActiveWindow());
    QTRY_COMPARE(ActiveWindow(m_display.get()), Window(m_ours.winId()));
    if (target)
        QTRY_VERIFY(!target->active);
}

QString TestXTextSender::Sent(TextSender& sender, const QString& text) {
    QSignalSpy finished(&sender, &TextSender::Finished);
    sender.Send(text, m_ours.windowHandle());
    // Never told from inside Send.
    [&] {
        QVERIFY(sender.Busy());
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, FinishTimeoutMs);
        QVERIFY(!sender.Busy());
    }();
    return finished.isEmpty() ? QString() : finished.at(0).at(0).toString();
}

void TestXTextSender::refusesWithoutWindowManager() {
    m_ours.activateWindow();
    QTRY_VERIFY(m_ours.isActiveWindow());
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    QCOMPARE(sender->UnavailableReason(), QString());
    sender->Watch();
    const QString message = Sent(*sender, QStringLiteral("Hallo"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(message.startsWith(QStringLiteral("Es wurde nichts gesendet")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Fensterverwaltung")), qPrintable(message));
    QCoreApplication::processEvents();
    QCOMPARE(m_ours.text(), QString());
}

void TestXTextSender::typesIntoTheWindowActiveBefore() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);

    const QString text = QStringLiteral("Grüße aus Köln: Äpfel, Öl, Übermut, ß, 5 € – „Zitat“");
    QCOMPARE(Sent(*sender, text), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, text, ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
    QCOMPARE(ActiveWindow(m_display.get()), Window(m_ours.winId()));
    QTRY_VERIFY(!target.active);

    // Once more: the same window, the text added at its end.
    const QString more = QStringLiteral(" und\u00A0mehr!");
    QCOMPARE(Sent(*sender, more), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, text + more, ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
    QCOMPARE(ActiveWindow(m_display.get()), Window(m_ours.winId()));
    QCOMPARE(m_ours.text(), QString());
}

void TestXTextSender::knowsTheWindowActiveWhenWatchingStarts() {
    StartWindowManager();
    Target target;
    StartTarget(target);
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    ActivateOurs(&target);
    QCOMPARE(Sent(*sender, QStringLiteral("schon da")), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("schon da"), ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
}

// As at a program start: the window manager made our new window active before anything watched.
void TestXTextSender::takesTheWindowUnderOursWhenOursWasActiveFirst() {
    StartWindowManager();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    QCOMPARE(Sent(*sender, QStringLiteral("von Anfang an")), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("von Anfang an"), ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
    QCOMPARE(m_ours.text(), QString());
}

void TestXTextSender::waitsUntilTheKeysAreReleased() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);

    // A held Shift would make capitals of the text; it comes up while the sending waits.
    Key(m_display.get(), XK_Shift_L, true);
    QTimer::singleShot(500, this, [this] { Key(m_display.get(), XK_Shift_L, false); });
    QCOMPARE(Sent(*sender, QStringLiteral("klein")), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("klein"), ArrivalTimeoutMs);
}

// While the sending waits for a held key, timers run and our window is painted; the text goes
// once the key is let go.
void TestXTextSender::ourWindowWorksWhileItWaits() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);

    Key(m_display.get(), XK_Shift_L, true);
    const PaintSpy painted(m_ours, [&sender] { return sender->Busy(); });
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (sender->Busy())
            ++ticks;
        m_ours.update();
    });
    ticker.start(20);
    QSignalSpy finished(sender.get(), &TextSender::Finished);
    sender->Send(QStringLiteral("weiter"), m_ours.windowHandle());
    QTRY_VERIFY(ticks >= 10 && painted.paints >= 2);
    QVERIFY(sender->Busy());
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_ours.isActiveWindow());
    Key(m_display.get(), XK_Shift_L, false);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, FinishTimeoutMs);
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("weiter"), ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
}

void TestXTextSender::ignoresASecondSendingMeanwhile() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);

    Key(m_display.get(), XK_Shift_L, true);
    QSignalSpy finished(sender.get(), &TextSender::Finished);
    sender->Send(QStringLiteral("eins"), m_ours.windowHandle());
    sender->Send(QStringLiteral("zwei"), m_ours.windowHandle());
    QTest::qWait(200);
    QVERIFY(sender->Busy());
    sender->Send(QStringLiteral("drei"), m_ours.windowHandle());
    Key(m_display.get(), XK_Shift_L, false);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, FinishTimeoutMs);
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("eins"), ArrivalTimeoutMs);
    QTRY_VERIFY(m_ours.isActiveWindow());
    QTest::qWait(500); // anything queued would have arrived by now
    QCOMPARE(target.text, QStringLiteral("eins"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_ours.text(), QString());
}

void TestXTextSender::refusesWhileAKeyIsHeld() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);

    Key(m_display.get(), XK_Shift_L, true);
    const QString message = Sent(*sender, QStringLiteral("nichts"));
    Key(m_display.get(), XK_Shift_L, false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(message.startsWith(QStringLiteral("Es wurde nichts gesendet")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Taste ist noch gedrückt")), qPrintable(message));
    QVERIFY(m_ours.isActiveWindow());
    QCOMPARE(ActiveWindow(m_display.get()), Window(m_ours.winId()));
    // Nothing arrives later either: the next text is the first the target gets.
    QCOMPARE(Sent(*sender, QStringLiteral("jetzt")), QString());
    QTRY_COMPARE_WITH_TIMEOUT(target.text, QStringLiteral("jetzt"), ArrivalTimeoutMs);
    QCOMPARE(m_ours.text(), QString());
}

void TestXTextSender::refusesWithoutAWindowBefore() {
    StartWindowManager();
    ActivateOurs();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    const QString message = Sent(*sender, QStringLiteral("Hallo"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(message.startsWith(QStringLiteral("Es wurde nichts gesendet")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("kein Fenster bekannt")), qPrintable(message));
    QTest::qWait(200); // the key events would have arrived by now
    QCOMPARE(m_ours.text(), QString());
    QVERIFY(m_ours.isActiveWindow());
}

void TestXTextSender::refusesWhenTheWindowIsGone() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    {
        Target target;
        StartTarget(target);
        ActivateOurs(&target);
    }
    const QString message = Sent(*sender, QStringLiteral("Hallo"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(message.startsWith(QStringLiteral("Es wurde nichts gesendet")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("gibt es nicht mehr")), qPrintable(message));
    QTest::qWait(200); // the key events would have arrived by now
    QCOMPARE(m_ours.text(), QString());
    QTRY_VERIFY(m_ours.isActiveWindow());
}

void TestXTextSender::refusesAnEmptyText() {
    StartWindowManager();
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    sender->Watch();
    Target target;
    StartTarget(target);
    ActivateOurs(&target);
    const QString message = Sent(*sender, QString());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!message.isEmpty());
    QVERIFY(m_ours.isActiveWindow());
    QCOMPARE(ActiveWindow(m_display.get()), Window(m_ours.winId()));
}

QTEST_MAIN(TestXTextSender)
#include "test_xtextsender.moc"
