// Real X input end to end: xdotool sends pointer, wheel and key events through the X server
// (the test's own Xvfb) to the shown main window, which must act on them as on a user's.
// Everything in between (the xcb platform, Qt's event delivery, the handler slots and the key
// preview) is the real thing; the other tests call the handlers or send Qt events directly.
//
// With ZEIGWORT_SCREENSHOT=<file.png> in the environment, the keyboard test also saves what the
// X server shows of the window at its end.
#include "board/itembox.h"
#include "testsupport/modalanswerer.h"
#include "ui/uifixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>

namespace {

// xdotool and xset talk to a local server; anything near this means something hangs.
constexpr int ToolTimeoutMs = 10000;

// Runs an X client tool to its end. Returns what went wrong, empty when nothing did.
QString RunTool(const QString& program, const QStringList& arguments,
                QByteArray* output = nullptr) {
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(ToolTimeoutMs))
        return QStringLiteral("%1: cannot start: %2").arg(command, process.errorString());
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(ToolTimeoutMs);
        return QStringLiteral("%1: no end within %2 ms").arg(command).arg(ToolTimeoutMs);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1: exit code %2: %3")
            .arg(command)
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    if (output)
        *output = process.readAllStandardOutput();
    return {};
}

QString Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

// xdotool arguments that put the pointer on a screen position. The server handles one client's
// requests in order, so buttons that the same xdotool call presses next land there. (Its
// --sync option would wait forever when the pointer is already at that position.)
QStringList PointerTo(QPoint global) {
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

QPoint Centre(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// A point of the board's group box that no item box covers, as a screen position.
std::optional<QPoint> EmptySpotOf(QGroupBox* box) {
    const QRect inside = box->contentsRect().adjusted(4, 4, -4, -4);
    for (int y = inside.bottom(); y >= inside.top(); y -= 4)
        for (int x = inside.right(); x >= inside.left(); x -= 4)
            if (!box->childAt(x, y))
                return box->mapToGlobal(QPoint(x, y));
    return std::nullopt;
}

// The Num Lock indicator as xset reports it; nothing when xset is missing or says nothing.
std::optional<bool> NumLockIndicator() {
    if (QStandardPaths::findExecutable(QStringLiteral("xset")).isEmpty())
        return std::nullopt;
    QByteArray output;
    if (!RunTool(QStringLiteral("xset"), {QStringLiteral("q")}, &output).isEmpty())
        return std::nullopt;
    static const QRegularExpression state(QStringLiteral("Num Lock:\\s*(on|off)"));
    const QRegularExpressionMatch match = state.match(QString::fromLatin1(output));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) == QStringLiteral("on");
}

// The key presses that reach the main window, noted before its key preview takes them:
// filters installed on the application later run earlier.
class KeyRecorder : public QObject {
public:
    explicit KeyRecorder(QWidget* window)
        : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~KeyRecorder() override { qApp->removeEventFilter(this); }

    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    QList<Press> presses;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_window) {
                const auto* key = static_cast<QKeyEvent*>(event);
                presses.append({key->key(), key->modifiers()});
            }
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Context-menu requests that reach the main window's controls, the menus that open (each
// closed again at once, so that a test never waits in one) and the releases of buttons and
// keys there, which come after the request a press makes.
class ContextMenuRecorder : public QObject {
public:
    explicit ContextMenuRecorder(QWidget* window)
        : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~ContextMenuRecorder() override { qApp->removeEventFilter(this); }

    int requests = 0;
    int menusOpened = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(widget)) {
            ++menusOpened;
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
        } else if (widget->window() == m_window) {
            if (event->type() == QEvent::ContextMenu)
                ++requests;
            else if (event->type() == QEvent::MouseButtonRelease ||
                     event->type() == QEvent::KeyRelease)
                ++releases;
        }
        return false;
    }

private:
    QWidget* m_window;
};

void SaveScreenshotIfAsked(QWidget& window) {
    const QString path = qEnvironmentVariable("ZEIGWORT_SCREENSHOT");
    if (path.isEmpty())
        return;
    // Painting now puts the current highlight on the server before the picture is read back
    // over the same connection.
    window.repaint();
    const QRect frame = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    QVERIFY2(!shot.isNull(), "the X server gave no picture");
    QVERIFY2(shot.save(path, "PNG"), qPrintable(QStringLiteral("cannot write %1").arg(path)));
    qInfo("screenshot saved to %s", qPrintable(path));
}

} // namespace

#define XDOTOOL(...)                                                                               \
    do {                                                                                           \
        const QString xdotoolError = Xdotool(__VA_ARGS__);                                         \
        QVERIFY2(xdotoolError.isEmpty(), qPrintable(xdotoolError));                                \
    } while (false)

class TestXInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mouseButtonsMoveAndSelect();
    void wheelMovesAndMiddleButtonSelects();
    void keysMoveAndSelect();
    void heldArrowKeyRepeats();
    void contextMenusNeverOpen_data();
    void contextMenusNeverOpen();

private:
    TForm1& Form() { return m_ui->Form1(); }
    TCharArray& Board() { return m_ui->Board(); }

    void PressNumLock(bool checkIndicator);

    std::unique_ptr<UiFixture> m_ui;
    std::unique_ptr<ModalAnswerer> m_answerer;
    bool m_numLockAtStart = false;
    bool m_numLockOn = false;
};

void TestXInput::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "this test needs a real X server (run it under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool not found in PATH: install the package xdotool");
}

// A fresh main window with a board of three coloured rows below the control row, shown and
// active, in mouse mode as at program start.
void TestXInput::init() {
    m_ui = std::make_unique<UiFixture>();
    TForm1& form = m_ui->Create(); // answers the start message about the missing definition
    m_answerer = std::make_unique<ModalAnswerer>();
    m_ui->SetSlot(1, QStringLiteral("Ich;du;wir;bitte"), QStringLiteral("2"), true);
    m_ui->SetSlot(2, QStringLiteral("H;a;l;o"), QStringLiteral("3"), false);
    m_ui->SetSlot(3, QStringLiteral("\"Guten Tag\";danke;nein"), QStringLiteral("4"), true);
    m_ui->Show();
    QCOMPARE(Board().Count, 4);
    // Without a window manager Qt hands the X input focus to the window itself.
    form.raise();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(Board().CurrentRow, 0);
    QCOMPARE(Board().CurrentZeile().Current, 0);
    QVERIFY(m_ui->Output().isEmpty());
}

void TestXInput::cleanup() {
    QString numLockError;
    if (m_numLockOn != m_numLockAtStart) {
        // Give the server back as it was; the next run may share it.
        m_numLockOn = m_numLockAtStart;
        numLockError = Xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
    }
    m_ui.reset();
    // An error report during the test would have been answered by now instead of showing.
    const QList<ModalAnswerer::Seen> seen = m_answerer->seen;
    m_answerer.reset();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.isEmpty() ? QString() : seen.first().text));
    QVERIFY2(numLockError.isEmpty(), qPrintable(numLockError));
}

void TestXInput::mouseButtonsMoveAndSelect() {
    TForm1& form = Form();
    TCharArray& board = Board();
    QVERIFY(form.Maus1->isChecked());

    // A right click on an item box, wherever on the board it is, moves one item along.
    ItemBox* item = board.Rows[3]->Items[2];
    const QPoint onItem = Centre(item);
    QCOMPARE(QApplication::widgetAt(onItem), item);
    XDOTOOL(PointerTo(onItem) << QStringLiteral("click") << QStringLiteral("3"));
    QTRY_COMPARE(board.CurrentZeile().Current, 1);
    QCOMPARE(board.CurrentRow, 0);

    // A left click on the board's box between the items goes one row down, keeping the column.
    const std::optional<QPoint> onBox = EmptySpotOf(form.GBChar);
    QVERIFY2(onBox, "every point of the board's box is covered by an item box");
    QCOMPARE(QApplication::widgetAt(*onBox), form.GBChar);
    XDOTOOL(PointerTo(*onBox) << QStringLiteral("click") << QStringLiteral("1"));
    QTRY_COMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 1);
    QVERIFY(m_ui->Output().isEmpty());

    // Both buttons pressed on the output text: the first release selects, the second one is
    // absorbed and moves nothing.
    QWidget* viewport = form.Memo1->viewport();
    const QPoint onMemo = Centre(viewport);
    QCOMPARE(QApplication::widgetAt(onMemo), viewport);
    XDOTOOL(PointerTo(onMemo) << QStringLiteral("mousedown") << QStringLiteral("1")
                              << QStringLiteral("mousedown") << QStringLiteral("3")
                              << QStringLiteral("mouseup") << QStringLiteral("1")
                              << QStringLiteral("mouseup") << QStringLiteral("3"));
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("du_"));
    QTRY_COMPARE(form.ButtonState, 0);
    QCOMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 1);
    QCOMPARE(m_ui->Output(), QStringLiteral("du_")); // selected once, not at both releases
}

void TestXInput::wheelMovesAndMiddleButtonSelects() {
    TForm1& form = Form();
    TCharArray& board = Board();
    form.Mausrad1->trigger();
    QVERIFY(form.Mausrad1->isChecked());

    // Enough text for the output box to scroll, scrolled half-way, so that a wheel event
    // reaching the box would show.
    QStringList lines;
    for (int line = 1; line <= 60; ++line)
        lines << QStringLiteral("Zeile %1").arg(line);
    const QString text = lines.join(QLatin1Char('\n'));
    form.Memo1->setPlainText(text);
    QScrollBar* scrollBar = form.Memo1->verticalScrollBar();
    QVERIFY(scrollBar->maximum() >= 20);
    scrollBar->setValue(scrollBar->maximum() / 2);
    const int scrolled = scrollBar->value();

    // One notch away from the user (button 4) over the output text goes one row down; the
    // text does not scroll.
    QWidget* viewport = form.Memo1->viewport();
    const QPoint onMemo = Centre(viewport);
    QCOMPARE(QApplication::widgetAt(onMemo), viewport);
    XDOTOOL(PointerTo(onMemo) << QStringLiteral("click") << QStringLiteral("4"));
    QTRY_COMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 0);
    QCOMPARE(scrollBar->value(), scrolled);

    // One notch toward the user (button 5) over an item box moves one item along.
    ItemBox* item = board.Rows[2]->Items[3];
    const QPoint onItem = Centre(item);
    QCOMPARE(QApplication::widgetAt(onItem), item);
    XDOTOOL(PointerTo(onItem) << QStringLiteral("click") << QStringLiteral("5"));
    QTRY_COMPARE(board.CurrentZeile().Current, 1);
    QCOMPARE(board.CurrentRow, 1); // the first notch was one step, not more

    // A middle click on the item box selects, which it does in no other mode.
    XDOTOOL(QStringList{QStringLiteral("click"), QStringLiteral("2")});
    QTRY_COMPARE(m_ui->Output(), text + QStringLiteral("du_"));
    QCOMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 1); // the second notch was one step as well
}

// In keyboard mode a held arrow key goes on moving the highlight: its repeats arrive as
// presses, also now that a held key's release comes only when it is let go.
void TestXInput::heldArrowKeyRepeats() {
    TForm1& form = Form();
    form.Tastatur1->trigger();
    XDOTOOL(PointerTo(Centre(form.Memo1->viewport())));
    // Put back by the keyboard setup when the windows go at the end of the test.
    QCOMPARE(RunTool(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}),
             QString());
    QCOMPARE(RunTool(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"),
                                              QStringLiteral("250"), QStringLiteral("30")}),
             QString());
    KeyRecorder keys(&form);
    XDOTOOL({QStringLiteral("keydown"), QStringLiteral("Down")});
    QTRY_VERIFY_WITH_TIMEOUT(keys.presses.size() >= 5, 5000);
    XDOTOOL({QStringLiteral("keyup"), QStringLiteral("Down")});
    for (const KeyRecorder::Press& press : std::as_const(keys.presses))
        QCOMPARE(press.key, int(Qt::Key_Down));
    QCOMPARE(form.windowTitle(), QStringLiteral("40"));
}

// Num Lock in keyboard mode: a key without an action on the board, shown as 144.
void TestXInput::PressNumLock(bool checkIndicator) {
    XDOTOOL({QStringLiteral("key"), QStringLiteral("Num_Lock")});
    m_numLockOn = !m_numLockOn;
    QTRY_COMPARE(Form().windowTitle(), QStringLiteral("144"));
    if (checkIndicator)
        QTRY_VERIFY(NumLockIndicator() == m_numLockOn);
}

void TestXInput::keysMoveAndSelect() {
    TForm1& form = Form();
    TCharArray& board = Board();
    form.Tastatur1->trigger();
    QVERIFY(form.Tastatur1->isChecked());
    // Without a window manager the X focus may also follow the pointer: keep it on the window.
    XDOTOOL(PointerTo(Centre(form.Memo1->viewport())));
    KeyRecorder keys(&form);

    XDOTOOL({QStringLiteral("key"), QStringLiteral("Right")});
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("39"));
    QCOMPARE(board.CurrentRow, 0);
    QCOMPARE(board.CurrentZeile().Current, 1);

    XDOTOOL({QStringLiteral("key"), QStringLiteral("Down")});
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("40"));
    QCOMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 1);

    XDOTOOL({QStringLiteral("key"), QStringLiteral("Insert")});
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("45"));
    QCOMPARE(m_ui->Output(), QStringLiteral("du_"));
    QCOMPARE(keys.presses.size(), 3); // each key once, none of them repeated

    // The keypad's 0 key is sent as KP_Insert, its keysym without Num Lock, so that xdotool
    // presses that one key and the server's Num Lock state decides what it gives. Asked for
    // KP_0, xdotool would press Num Lock itself around the key.
    const QStringList keypadZero = {QStringLiteral("key"), QStringLiteral("KP_Insert")};
    const std::optional<bool> indicator = NumLockIndicator();
    if (!indicator)
        qWarning("xset gives no Num Lock state: it is taken to be off at start and not checked");
    m_numLockAtStart = m_numLockOn = indicator.value_or(false);

    // Num Lock off: keypad 0 arrives as Insert and selects.
    if (m_numLockOn) {
        PressNumLock(indicator.has_value());
        if (QTest::currentTestFailed())
            return;
    }
    keys.presses.clear();
    XDOTOOL(keypadZero);
    QTRY_COMPARE(m_ui->Output(), QStringLiteral("du du_"));
    QCOMPARE(form.windowTitle(), QStringLiteral("45"));
    QCOMPARE(keys.presses.size(), 1);
    QCOMPARE(keys.presses[0].key, int(Qt::Key_Insert));
    QVERIFY(keys.presses[0].modifiers.testFlag(Qt::KeypadModifier));

    // Num Lock on: the same key is keypad 0 and selects.
    PressNumLock(indicator.has_value());
    if (QTest::currentTestFailed())
        return;
    keys.presses.clear();
    XDOTOOL(keypadZero);
    QTRY_COMPARE(form.windowTitle(), QStringLiteral("96"));
    QCOMPARE(m_ui->Output(), QStringLiteral("du du du_"));
    QCOMPARE(keys.presses.size(), 1);
    QCOMPARE(keys.presses[0].key, int(Qt::Key_0));
    QVERIFY(keys.presses[0].modifiers.testFlag(Qt::KeypadModifier));
    QCOMPARE(board.CurrentRow, 1);
    QCOMPARE(board.CurrentZeile().Current, 1);

    SaveScreenshotIfAsked(form);
}

void TestXInput::contextMenusNeverOpen_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("input");
    for (const char* mode : {"Maus1", "Tastatur1", "Mausrad1", "RS2321"}) {
        QTest::addRow("%s, right click on the scroll bar", mode)
            << QString::fromLatin1(mode) << QStringLiteral("scroll bar");
        QTest::addRow("%s, Menu key", mode) << QString::fromLatin1(mode) << QStringLiteral("Menu");
        QTest::addRow("%s, Shift+F10", mode)
            << QString::fromLatin1(mode) << QStringLiteral("shift+F10");
    }
}

// The output box opens no menu of its own, neither on its scroll bar nor from the keyboard
// while it has the focus, whatever the mode.
void TestXInput::contextMenusNeverOpen() {
    QFETCH(QString, mode);
    QFETCH(QString, input);
    TForm1& form = Form();
    // The serial switch mode needs no port for this.
    form.RS2321->setEnabled(true);
    form.findChild<QAction*>(mode)->trigger();
    QVERIFY(form.findChild<QAction*>(mode)->isChecked());
    ContextMenuRecorder recorder(&form);

    if (input == QStringLiteral("scroll bar")) {
        QScrollBar* scrollBar = form.Memo1->verticalScrollBar();
        const QPoint onBar = Centre(scrollBar);
        QCOMPARE(QApplication::widgetAt(onBar), scrollBar);
        XDOTOOL(PointerTo(onBar) << QStringLiteral("click") << QStringLiteral("3"));
    } else {
        // Keep the pointer on the output text, so that the X focus stays with the window.
        XDOTOOL(PointerTo(Centre(form.Memo1->viewport())));
        form.Memo1->setFocus();
        QTRY_VERIFY(form.Memo1->hasFocus());
        XDOTOOL({QStringLiteral("key"), input});
    }
    QTRY_VERIFY(recorder.releases > 0);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.menusOpened, 0);
    // The input did ask for a menu, and was refused.
    if (input != QStringLiteral("shift+F10"))
        QVERIFY(recorder.requests > 0);
    QVERIFY(m_ui->Output().isEmpty());
}

QTEST_MAIN(TestXInput)
#include "test_xinput.moc"
