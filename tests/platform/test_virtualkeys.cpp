// Tests of the virtual-key translation: every key of a German keyboard, in every shift state,
// must give the code the Windows program would show, and so must key events that really
// travel through the application to a focused widget.
#include "platform/keyboard/virtualkeys.h"

#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Notes the code of every key press it receives.
class KeyRecorder : public QWidget {
public:
    // In order of arrival, presses of modifier keys included; a key without a code is noted as 0.
    QList<int> codes;

protected:
    // Only presses are noted, so the release that belongs to a click adds nothing. Accepting the
    // event keeps it from going on to the parent widget.
    void keyPressEvent(QKeyEvent* event) override {
        codes.append(VirtualKeyCode(*event));
        event->accept();
    }
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
// AltGr arrives as Control and Alt under Windows and without a modifier under X11.
constexpr Qt::KeyboardModifiers kAltGr = Qt::ControlModifier | Qt::AltModifier;
// Qt gives keypad and main keys the same key value; this flag alone tells them apart, as 0 is 48
// without it and 96 with it.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

} // namespace

// Checks VirtualKeyCode in three ways: a table of single keys, the runs of letters, digits and
// function keys in full, and events sent through a real window to see that Qt's delivery leaves
// the codes intact.
class TestVirtualKeys : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void rangesAreContiguous();
    void keyEventsFromTheApplication_data();
    void keyEventsFromTheApplication();
};

void TestVirtualKeys::mapping_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("code");

    // The key is a plain int, so that rows can also pass characters that are not given as a
    // Qt::Key name, such as 0xFC or 0x20AC.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, int code) {
        QTest::newRow(name) << key << modifiers << code;
    };

    // Letters and digits.
    row("A", Qt::Key_A, kNone, 65);
    row("Z", Qt::Key_Z, kShift, 90);
    row("Ctrl+C", Qt::Key_C, Qt::ControlModifier, 67);
    // Qt::Key_A is the capital letter, 65. A lower-case a is 97 and must be folded to 65; passed
    // through unchanged it would be the code of keypad 1, 96 + 1.
    row("lower-case a", 'a', kNone, 65);
    row("0", Qt::Key_0, kNone, 48);
    row("9", Qt::Key_9, kNone, 57);

    // The digit row with Shift.
    row("!", Qt::Key_Exclam, kShift, 49);
    row("\"", Qt::Key_QuoteDbl, kShift, 50);
    // The code belongs to the key and not to the character: on a German keyboard § is Shift+3, so
    // it gives 48 + 3 = 51.
    row("§", Qt::Key_section, kShift, 51);
    row("$", Qt::Key_Dollar, kShift, 52);
    row("%", Qt::Key_Percent, kShift, 53);
    row("&", Qt::Key_Ampersand, kShift, 54);
    row("/", Qt::Key_Slash, kShift, 55);
    row("(", Qt::Key_ParenLeft, kShift, 56);
    row(")", Qt::Key_ParenRight, kShift, 57);
    // The equals sign sits on the 0 key, to the right of the 9, so it goes back to 48 rather than
    // on to 58.
    row("=", Qt::Key_Equal, kShift, 48);

    // The digit row with AltGr.
    row("²", Qt::Key_twosuperior, kAltGr, 50);
    row("³", Qt::Key_threesuperior, kAltGr, 51);
    // The brace is AltGr+7, the same key as the slash above, hence 55 for both.
    row("{", Qt::Key_BraceLeft, kAltGr, 55);
    row("[", Qt::Key_BracketLeft, kAltGr, 56);
    row("]", Qt::Key_BracketRight, kAltGr, 57);
    row("}", Qt::Key_BraceRight, kAltGr, 48);
    // Without any modifier the result is the same, so the translation has to recognise the
    // character itself and must not depend on seeing AltGr.
    row("{ as X11 sends it", Qt::Key_BraceLeft, kNone, 55);

    // Punctuation and umlaut keys.
    row("ß", Qt::Key_ssharp, kNone, 219);
    // ß, ? and backslash are the three levels of one key and share its code.
    row("?", Qt::Key_Question, kShift, 219);
    row("backslash", Qt::Key_Backslash, kAltGr, 219);
    row("´", Qt::Key_acute, kNone, 221);
    row("`", Qt::Key_QuoteLeft, kShift, 221);
    // Where the layout makes the accents dead keys, Qt reports other key values for them; the key
    // pressed is the same.
    row("dead ´", Qt::Key_Dead_Acute, kNone, 221);
    row("dead `", Qt::Key_Dead_Grave, kShift, 221);
    row("Ü", Qt::Key_Udiaeresis, kNone, 186);
    // Qt::Key_Udiaeresis is the capital, 0xDC or 220, and 0xFC is the small letter. Neither value
    // may pass through: 220 is the code of the ^ key further down.
    row("lower-case ü", 0xFC, kNone, 186);
    row("Ö", Qt::Key_Odiaeresis, kNone, 192);
    row("Ä", Qt::Key_Adiaeresis, kShift, 222);
    row("lower-case ä", 0xE4, kNone, 222);
    row("+", Qt::Key_Plus, kNone, 187);
    row("*", Qt::Key_Asterisk, kShift, 187);
    row("~", Qt::Key_AsciiTilde, kAltGr, 187);
    row("#", Qt::Key_NumberSign, kNone, 191);
    row("'", Qt::Key_Apostrophe, kShift, 191);
    row("-", Qt::Key_Minus, kNone, 189);
    row("_", Qt::Key_Underscore, kShift, 189);
    row(",", Qt::Key_Comma, kNone, 188);
    row(";", Qt::Key_Semicolon, kShift, 188);
    row(".", Qt::Key_Period, kNone, 190);
    row(":", Qt::Key_Colon, kShift, 190);
    row("<", Qt::Key_Less, kNone, 226);
    row(">", Qt::Key_Greater, kShift, 226);
    row("|", Qt::Key_Bar, kAltGr, 226);
    row("^", Qt::Key_AsciiCircum, kNone, 220);
    row("°", Qt::Key_degree, kShift, 220);
    row("dead ^", Qt::Key_Dead_Circumflex, kNone, 220);

    // Letters with AltGr.
    row("@", Qt::Key_At, kAltGr, 81);
    // Given by its Unicode code point. The euro sign is AltGr+E, so the code is that of the letter
    // E, 69.
    row("€", 0x20AC, kAltGr, 69);
    row("µ", Qt::Key_mu, kAltGr, 77);
    row("¶ (X11 AltGr+R)", Qt::Key_paragraph, kNone, 82);
    // Under X11 AltGr gives characters on keys that have none on a German Windows keyboard. They
    // still have to lead back to their key, here L with 76.
    row("Ł (X11 AltGr+L)", 0x0141, kNone, 76);
    row("… (X11 AltGr+.)", 0x2026, kNone, 190);

    // Control, editing and navigation keys.
    row("Return", Qt::Key_Return, kNone, 13);
    // Qt tells the main Return from the keypad Enter, but both have the one code 13.
    row("Enter", Qt::Key_Enter, kNone, 13);
    row("Escape", Qt::Key_Escape, kNone, 27);
    row("Tab", Qt::Key_Tab, kNone, 9);
    // Qt turns Shift+Tab into a key of its own, which has to become plain Tab again.
    row("Backtab", Qt::Key_Backtab, kShift, 9);
    row("Backspace", Qt::Key_Backspace, kNone, 8);
    row("Space", Qt::Key_Space, kNone, 32);
    row("PageUp", Qt::Key_PageUp, kNone, 33);
    row("PageDown", Qt::Key_PageDown, kNone, 34);
    row("End", Qt::Key_End, kNone, 35);
    row("Home", Qt::Key_Home, kNone, 36);
    row("Left", Qt::Key_Left, kNone, 37);
    row("Up", Qt::Key_Up, kNone, 38);
    row("Right", Qt::Key_Right, kNone, 39);
    row("Down", Qt::Key_Down, kNone, 40);
    row("Alt+Down", Qt::Key_Down, Qt::AltModifier, 40);
    row("Print", Qt::Key_Print, kNone, 44);
    row("Insert", Qt::Key_Insert, kNone, 45);
    row("Shift+Insert", Qt::Key_Insert, kShift, 45);
    row("Delete", Qt::Key_Delete, kNone, 46);
    row("Pause", Qt::Key_Pause, kNone, 19);
    row("CapsLock", Qt::Key_CapsLock, kNone, 20);
    row("NumLock", Qt::Key_NumLock, kNone, 144);
    row("ScrollLock", Qt::Key_ScrollLock, kNone, 145);
    row("Shift", Qt::Key_Shift, kShift, 16);
    row("Control", Qt::Key_Control, Qt::ControlModifier, 17);
    row("Alt", Qt::Key_Alt, Qt::AltModifier, 18);
    // AltGr shares the code of Alt.
    row("AltGr", Qt::Key_AltGr, kNone, 18);
    row("Meta", Qt::Key_Meta, Qt::MetaModifier, 91);
    row("Super_L", Qt::Key_Super_L, kNone, 91);
    row("Super_R", Qt::Key_Super_R, kNone, 92);
    row("Menu", Qt::Key_Menu, kNone, 93);
    row("F1", Qt::Key_F1, kNone, 112);
    row("F12", Qt::Key_F12, kNone, 123);
    // The last function key with a code, 112 + 23 = 135. F25 below must give 0 and not run on to
    // 136.
    row("F24", Qt::Key_F24, kNone, 135);

    // Keypad with Num Lock on.
    row("keypad 0", Qt::Key_0, kKeypad, 96);
    // 96 + 5 = 101, where the same key value without the keypad flag gives 53.
    row("keypad 5", Qt::Key_5, kKeypad, 101);
    row("keypad 9", Qt::Key_9, kKeypad, 105);
    // The operators have codes of their own on the keypad: * is 106 here but 187 on the main
    // keyboard.
    row("keypad *", Qt::Key_Asterisk, kKeypad, 106);
    row("keypad +", Qt::Key_Plus, kKeypad, 107);
    row("keypad -", Qt::Key_Minus, kKeypad, 109);
    row("keypad decimal comma", Qt::Key_Comma, kKeypad, 110);
    // Whether the decimal key yields a comma or a point depends on the layout, so both lead to
    // 110.
    row("keypad decimal point", Qt::Key_Period, kKeypad, 110);
    row("keypad /", Qt::Key_Slash, kKeypad, 111);
    row("keypad Enter", Qt::Key_Enter, kKeypad, 13);

    // Keypad with Num Lock off, or Shift held: the keys it stands for.
    row("keypad 0 as Insert", Qt::Key_Insert, kKeypad, 45);
    row("keypad , as Delete", Qt::Key_Delete, kKeypad, 46);
    // Here Qt already reports the navigation key. The keypad flag is still set but must not
    // matter: End gives 35 as on the main keyboard.
    row("keypad 1 as End", Qt::Key_End, kKeypad, 35);
    row("keypad 2 as Down", Qt::Key_Down, kKeypad, 40);
    row("keypad 3 as PageDown", Qt::Key_PageDown, kKeypad, 34);
    row("keypad 4 as Left", Qt::Key_Left, kKeypad, 37);
    row("keypad 5 as Clear", Qt::Key_Clear, kKeypad, 12);
    row("keypad 6 as Right", Qt::Key_Right, kKeypad, 39);
    row("keypad 7 as Home", Qt::Key_Home, kKeypad, 36);
    row("keypad 8 as Up", Qt::Key_Up, kKeypad, 38);
    row("keypad 9 as PageUp", Qt::Key_PageUp, kKeypad, 33);
    row("keypad 1 with Shift", Qt::Key_End, kKeypad | kShift, 35);

    // Keys without a code.
    row("no key", 0, kNone, 0);
    // 0 is the answer for whatever has no code, so a caller can tell it from a real key.
    row("unknown", Qt::Key_unknown, kNone, 0);
    row("F25", Qt::Key_F25, kNone, 0);
    row("Hyper", Qt::Key_Hyper_L, kNone, 0);
    row("Compose", Qt::Key_Multi_key, kNone, 0);
    row("dead hook", Qt::Key_Dead_Hook, kNone, 0);
    row("Cyrillic Zhe", 0x0416, kNone, 0);
    // The flag applies only to keys that a keypad has. For any other it is ignored, and the euro
    // sign still gives the 69 of the E key.
    row("keypad flag on a non-keypad key", 0x20AC, kKeypad, 69);
}

void TestVirtualKeys::mapping() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, code);
    QCOMPARE(VirtualKeyCode(key, modifiers), code);
    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // The overload for events has to agree with the one for key and modifiers.
    QCOMPARE(VirtualKeyCode(event), code);
}

void TestVirtualKeys::rangesAreContiguous() {
    // The table above samples only the ends of these runs; here each member is checked, so a gap
    // in the middle would show. For letters Shift must make no difference: i = 25 gives 90 both
    // times.
    for (int i = 0; i < 26; ++i) {
        QCOMPARE(VirtualKeyCode(Qt::Key_A + i, kNone), 65 + i);
        QCOMPARE(VirtualKeyCode(Qt::Key_A + i, kShift), 65 + i);
    }
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(VirtualKeyCode(Qt::Key_0 + i, kNone), 48 + i);
        QCOMPARE(VirtualKeyCode(Qt::Key_0 + i, kKeypad), 96 + i);
    }
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(VirtualKeyCode(Qt::Key_F1 + i, kNone), 112 + i);
    }
}

void TestVirtualKeys::keyEventsFromTheApplication_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("codes");

    // A key with modifiers comes after the presses of the modifier keys themselves, as under
    // Windows: Shift 16, Control 17, Alt 18 (AltGr is Control and Alt there).
    const QString none;
    QTest::newRow("right arrow") << Qt::Key_Right << none << kNone << QList<int>{39};
    QTest::newRow("Insert") << Qt::Key_Insert << none << kNone << QList<int>{45};
    QTest::newRow("keypad 0, Num Lock on")
        << Qt::Key_0 << QStringLiteral("0") << kKeypad << QList<int>{96};
    // The keypad flag is not a key and sends no press of its own, so one code is expected, unlike
    // the rows with Shift or AltGr.
    QTest::newRow("keypad 0, Num Lock off") << Qt::Key_Insert << none << kKeypad << QList<int>{45};
    QTest::newRow("keypad 5, Num Lock off") << Qt::Key_Clear << none << kKeypad << QList<int>{12};
    QTest::newRow("keypad decimal")
        << Qt::Key_Comma << QStringLiteral(",") << kKeypad << QList<int>{110};
    QTest::newRow("digit 0") << Qt::Key_0 << QStringLiteral("0") << kNone << QList<int>{48};
    QTest::newRow("Shift+1") << Qt::Key_Exclam << QStringLiteral("!") << kShift
                             << QList<int>{16, 49};
    QTest::newRow("Shift+7") << Qt::Key_Slash << QStringLiteral("/") << kShift
                             << QList<int>{16, 55};
    // The lists hold the modifiers in the order in which QTest presses them, Control before Alt,
    // and then the key itself.
    QTest::newRow("AltGr+Q") << Qt::Key_At << QStringLiteral("@") << kAltGr
                             << QList<int>{17, 18, 81};
    QTest::newRow("AltGr+E") << Qt::Key(0x20AC) << QStringLiteral("€") << kAltGr
                             << QList<int>{17, 18, 69};
    QTest::newRow("ä") << Qt::Key_Adiaeresis << QStringLiteral("ä") << kNone << QList<int>{222};
    QTest::newRow("ß") << Qt::Key_ssharp << QStringLiteral("ß") << kNone << QList<int>{219};
    QTest::newRow("dead ^") << Qt::Key_Dead_Circumflex << none << kNone << QList<int>{220};
    // Shift is passed as the key and not also as a modifier, or its press would arrive twice.
    QTest::newRow("Shift alone") << Qt::Key_Shift << none << kNone << QList<int>{16};
    // Qt first tries to move the focus on Backtab. The recorder is the only widget here that takes
    // focus, so there is nowhere to go and the press reaches it.
    QTest::newRow("Backtab") << Qt::Key_Backtab << none << kShift << QList<int>{16, 9};
    QTest::newRow("F5") << Qt::Key_F5 << none << kNone << QList<int>{116};
    // The press is delivered all the same, so a 0 is noted and the list is not empty.
    QTest::newRow("unknown") << Qt::Key_unknown << none << kNone << QList<int>{0};
}

void TestVirtualKeys::keyEventsFromTheApplication() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, codes);

    // The event goes in at the window, as the platform delivers it, and reaches the focused
    // child the way a real key press does.
    QWidget window;
    // Created without a parent; adding it to the layout makes the window its parent, which then
    // deletes it.
    auto* recorder = new KeyRecorder;
    recorder->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(recorder);
    window.resize(120, 80);
    window.show();
    window.activateWindow();
    // A widget has the focus only while its window is active, so activation is awaited before the
    // focus is set and checked.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    recorder->setFocus();
    QTRY_VERIFY(recorder->hasFocus());

    // The native window behind windowHandle exists only once the widget has been shown, so this
    // cannot move ahead of show.
    QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, text, modifiers);
    QCOMPARE(recorder->codes, codes);
}

QTEST_MAIN(TestVirtualKeys)
#include "test_virtualkeys.moc"
