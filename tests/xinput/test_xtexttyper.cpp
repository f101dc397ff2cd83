// Typing into the focused window with XTEST, on a real X server, under several keyboard
// layouts: the window must receive exactly the text. The typing goes on from the event loop.
#include "platform/desktop/x11texttyper.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int TypedTimeoutMs = 10000;

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

bool SetLayout(const QString& layout, const QString& variant = {}) {
    QStringList arguments{QStringLiteral("-layout"), layout};
    if (!variant.isEmpty())
        arguments << QStringLiteral("-variant") << variant;
    return QProcess::execute(QStringLiteral("setxkbmap"), arguments) == 0;
}

int SpareKeyCodes(Display* display) {
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    int spare = 0;
    for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key)
        if (XkbKeyNumGroups(keyboard, key) == 0)
            ++spare;
    XkbFreeKeyboard(keyboard, 0, True);
    return spare;
}

bool AnyKeyDown(Display* display) {
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return std::any_of(std::begin(keys), std::end(keys), [](char bits) { return bits != 0; });
}

// Types `text` and waits until the typer has sent its last key event.
bool TypeWhole(X11TextTyper& typer, const QString& text) {
    QSignalSpy typed(&typer, &X11TextTyper::Typed);
    return typer.Type(text) &&
           QTest::qWaitFor([&typed] { return typed.count() == 1; }, TypedTimeoutMs) &&
           !typer.Typing();
}

XkbStateRec KeyboardState(Display* display) {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state;
}

} // namespace

class TestXTextTyper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void typesTheTextExactly_data();
    void typesTheTextExactly();
    void lineBreaksAndTabs();
    void moreRareCharactersThanSpareKeyCodes();
    void borrowedKeyCodesAreGivenBackLater();
    void borrowedKeyCodesAreGivenBackAtDestruction();
    void controlCharactersAreLeftOut();
    void nothingIsTypedWithoutASpareKeyCode();
    // Last: what it typed before it was cut short may still arrive.
    void aTypingCutShortLeavesTheKeyboardAsItWas();

private:
    // Shows `widget` and waits until it has the keyboard focus on the server.
    void Focus(QWidget& widget);

    std::unique_ptr<Display, CloseDisplay> m_display;
    QString m_layout;
    QString m_variant;
    QLineEdit m_edit;
};

void TestXTextTyper::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    m_display.reset(XOpenDisplay(nullptr));
    QVERIFY(m_display);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    QVERIFY2(XTestQueryExtension(m_display.get(), &event, &error, &major, &minor),
             "the X server lacks XTEST");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty(),
             "setxkbmap not found in PATH: install the package x11-xkb-utils");
    QProcess query;
    query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    QVERIFY(query.waitForFinished(10000));
    const QString settings = QString::fromLocal8Bit(query.readAllStandardOutput());
    m_layout = QRegularExpression(QStringLiteral("layout:\\s*(\\S+)")).match(settings).captured(1);
    m_variant =
        QRegularExpression(QStringLiteral("variant:\\s*(\\S+)")).match(settings).captured(1);
    QVERIFY(!m_layout.isEmpty());
    m_edit.resize(600, 60);
    Focus(m_edit);
}

void TestXTextTyper::cleanupTestCase() {
    QVERIFY(SetLayout(m_layout, m_variant));
}

void TestXTextTyper::cleanup() {
    XkbLockModifiers(m_display.get(), XkbUseCoreKbd, LockMask, 0);
    XkbLockGroup(m_display.get(), XkbUseCoreKbd, 0);
    XSync(m_display.get(), False);
    // Key events still on the way arrive before the next test's.
    QCoreApplication::processEvents();
    m_edit.clear();
}

void TestXTextTyper::Focus(QWidget& widget) {
    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(widget.isActiveWindow());
    widget.setFocus();
    QTRY_VERIFY(widget.hasFocus());
    Window focus = None;
    int revert = 0;
    QTRY_VERIFY((XGetInputFocus(m_display.get(), &focus, &revert), focus == widget.winId()));
}

void TestXTextTyper::typesTheTextExactly_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<QString>("text");
    // How many keycodes the typing borrows for characters the layout lacks (-1: not checked):
    // whatever the layout has is typed with its own keys, in the active group, at the level
    // its modifiers select.
    QTest::addColumn<int>("borrowed");

    const QString german = QStringLiteral("Grüße aus Köln: Äpfel, Öl, Übermut, ß, 5 € – „Zitat“");
    const QString noBreak = QStringLiteral("a\u00A0b");
    QString ascii;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        ascii += QChar(c);
    // None of these is on the layouts here: they go through borrowed keycodes, capitals too.
    const QString foreign = QStringLiteral("ŁÆ Ωω Ŝŝ ½ → 漢字 😀");

    struct Layout {
        const char* name;
        const char* layout;
        const char* variant;
        int group;
        int germanBorrowed;
        int asciiBorrowed;
    };
    const Layout layouts[] = {
        // The German text has ten characters besides ASCII; "us" has none of them.
        {"us", "us", "", 0, 10, 0},
        // "de" has ^ and ` only as dead keys.
        {"de", "de", "", 0, 0, 2},
        {"de nodeadkeys", "de", "nodeadkeys", 0, 0, 0},
        {"fr", "fr", "", 0, -1, -1},
        {"us,de on de", "us,de", "", 1, 0, 2},
    };
    for (const Layout& layout : layouts) {
        const auto row = [&](const char* what, bool capsLock, const QString& text, int borrowed) {
            QTest::addRow("%s, %s", layout.name, what)
                << QString::fromLatin1(layout.layout) << QString::fromLatin1(layout.variant)
                << layout.group << capsLock << text << borrowed;
        };
        row("German", false, german, layout.germanBorrowed);
        row("no-break space", false, noBreak, -1);
        row("ASCII", false, ascii, layout.asciiBorrowed);
        row("foreign", false, foreign, -1);
        row("German, Caps Lock on", true, german, layout.germanBorrowed);
        row("ASCII, Caps Lock on", true, ascii, layout.asciiBorrowed);
    }
}

void TestXTextTyper::typesTheTextExactly() {
    QFETCH(QString, layout);
    QFETCH(QString, variant);
    QFETCH(int, group);
    QFETCH(bool, capsLock);
    QFETCH(QString, text);
    QFETCH(int, borrowed);

    QVERIFY(SetLayout(layout, variant));
    XkbLockGroup(m_display.get(), XkbUseCoreKbd, group);
    if (capsLock)
        XkbLockModifiers(m_display.get(), XkbUseCoreKbd, LockMask, LockMask);
    XSync(m_display.get(), False);
    QCOMPARE(int(KeyboardState(m_display.get()).locked_group), group);

    const int spare = SpareKeyCodes(m_display.get());
    X11TextTyper typer(m_display.get());
    QVERIFY(TypeWhole(typer, text));
    if (borrowed >= 0)
        QCOMPARE(spare - SpareKeyCodes(m_display.get()), borrowed);
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), text, TypedTimeoutMs);
    QVERIFY(!AnyKeyDown(m_display.get()));
    const XkbStateRec after = KeyboardState(m_display.get());
    QCOMPARE(bool(after.locked_mods & LockMask), capsLock);
    QCOMPARE(int(after.locked_group), group);
}

void TestXTextTyper::lineBreaksAndTabs() {
    QVERIFY(SetLayout(QStringLiteral("de")));
    QPlainTextEdit edit;
    edit.resize(400, 200);
    Focus(edit);
    X11TextTyper typer(m_display.get());
    const QString text = QStringLiteral("Erste Zeile\nzweite\tmit Tab\n\ndritte");
    QVERIFY(TypeWhole(typer, text));
    QTRY_COMPARE_WITH_TIMEOUT(edit.toPlainText(), text, TypedTimeoutMs);
    // A carriage return before the line break is no second line break.
    edit.clear();
    QVERIFY(TypeWhole(typer, QStringLiteral("a\r\nb")));
    QTRY_COMPARE_WITH_TIMEOUT(edit.toPlainText(), QStringLiteral("a\nb"), TypedTimeoutMs);
    edit.hide();
    Focus(m_edit);
}

void TestXTextTyper::moreRareCharactersThanSpareKeyCodes() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    const int spare = SpareKeyCodes(m_display.get());
    QVERIFY2(spare > 0, "the keyboard has no unused keycodes");
    // Three chunks' worth of different characters no layout here has, each twice.
    QString text;
    for (int index = 0; index < 2 * spare + 3; ++index)
        text += QChar(char16_t(0x4e00 + index));
    text += text;
    // The keycodes get other characters between the chunks: the window must read each mapping
    // while the typing goes on, as it would in another program. It can, as the pauses between
    // the chunks are the event loop's; a timer ticks meanwhile.
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    X11TextTyper typer(display.get());
    QSignalSpy typed(&typer, &X11TextTyper::Typed);
    int ticksWhileTyping = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (typer.Typing())
            ++ticksWhileTyping;
    });
    ticker.start(20);
    QVERIFY(typer.Type(text));
    QVERIFY(typer.Typing());
    // One typing at a time.
    QVERIFY(!typer.Type(QStringLiteral("x")));
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), text, TypedTimeoutMs * 2);
    QTRY_COMPARE(typed.count(), 1);
    QVERIFY(!typer.Typing());
    QVERIFY(ticksWhileTyping > 0);
    QVERIFY(!AnyKeyDown(m_display.get()));
}

void TestXTextTyper::borrowedKeyCodesAreGivenBackLater() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    const int spare = SpareKeyCodes(m_display.get());
    X11TextTyper typer(m_display.get());
    QVERIFY(TypeWhole(typer, QStringLiteral("äöü€")));
    QCOMPARE(SpareKeyCodes(m_display.get()), spare - 4);
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), QStringLiteral("äöü€"), TypedTimeoutMs);
    // Typing again reuses the keycodes that still have the characters.
    QVERIFY(TypeWhole(typer, QStringLiteral("üä")));
    QCOMPARE(SpareKeyCodes(m_display.get()), spare - 4);
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), QStringLiteral("äöü€üä"), TypedTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(SpareKeyCodes(m_display.get()), spare,
                              X11TextTyper::RestoreDelayMs * 3);
}

void TestXTextTyper::borrowedKeyCodesAreGivenBackAtDestruction() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    const int spare = SpareKeyCodes(m_display.get());
    {
        X11TextTyper typer(m_display.get());
        QVERIFY(typer.Type(QStringLiteral("ß")));
        QCOMPARE(SpareKeyCodes(m_display.get()), spare - 1);
    }
    QCOMPARE(SpareKeyCodes(m_display.get()), spare);
}

void TestXTextTyper::controlCharactersAreLeftOut() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    X11TextTyper typer(m_display.get());
    QVERIFY(TypeWhole(typer, QStringLiteral("x\u0007y\u0000z\u00ADq")));
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), QStringLiteral("xyzq"), TypedTimeoutMs);
    QVERIFY(TypeWhole(typer, QString()));
    QVERIFY(TypeWhole(typer, QStringLiteral("\u0007")));
}

void TestXTextTyper::nothingIsTypedWithoutASpareKeyCode() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    // Every unused keycode gets a character (kana, which the text does not have).
    XkbDescPtr keyboard = XkbGetMap(m_display.get(), XkbKeySymsMask, XkbUseCoreKbd);
    QVERIFY(keyboard);
    QList<int> spare;
    for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key)
        if (XkbKeyNumGroups(keyboard, key) == 0)
            spare.append(key);
    XkbFreeKeyboard(keyboard, 0, True);
    QVERIFY(!spare.isEmpty());
    const auto mapSpare = [&](bool used) {
        for (int index = 0; index < spare.size(); ++index) {
            KeySym keysym = used ? 0x01003041 + index : NoSymbol;
            XChangeKeyboardMapping(m_display.get(), spare[index], 1, &keysym, 1);
        }
        XSync(m_display.get(), False);
    };
    mapSpare(true);
    const auto giveBack = qScopeGuard([&] { mapSpare(false); });
    QCOMPARE(SpareKeyCodes(m_display.get()), 0);

    X11TextTyper typer(m_display.get());
    QVERIFY(!typer.Type(QStringLiteral("ab漢cd")));
    QVERIFY(TypeWhole(typer, QStringLiteral("abcd")));
    // The refused text left nothing: the first the window gets is the second text.
    QTRY_COMPARE_WITH_TIMEOUT(m_edit.text(), QStringLiteral("abcd"), TypedTimeoutMs);
}

// Ended in the pause between two chunks, the typer gives the borrowed keycodes back and locks
// Caps Lock again.
void TestXTextTyper::aTypingCutShortLeavesTheKeyboardAsItWas() {
    QVERIFY(SetLayout(QStringLiteral("us")));
    XkbLockModifiers(m_display.get(), XkbUseCoreKbd, LockMask, LockMask);
    XSync(m_display.get(), False);
    const int spare = SpareKeyCodes(m_display.get());
    QVERIFY2(spare > 0, "the keyboard has no unused keycodes");
    QString text;
    for (int index = 0; index <= spare; ++index)
        text += QChar(char16_t(0x4e00 + index));
    {
        X11TextTyper typer(m_display.get());
        QVERIFY(typer.Type(text));
        QVERIFY(typer.Typing());
        QCOMPARE(SpareKeyCodes(m_display.get()), 0);
        QVERIFY(!(KeyboardState(m_display.get()).locked_mods & LockMask));
    }
    QCOMPARE(SpareKeyCodes(m_display.get()), spare);
    QVERIFY(KeyboardState(m_display.get()).locked_mods & LockMask);
    QVERIFY(!AnyKeyDown(m_display.get()));
}

QTEST_MAIN(TestXTextTyper)
#include "test_xtexttyper.moc"
