#include "platform/desktop/x11textsender.h"

#include "platform/desktop/x11texttyper.h"
#include "platform/desktop/xtestlibrary.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {

constexpr int PollMs = 20;
// Longer than anyone holds a switch on purpose; then it is stuck or held by mistake.
constexpr int ReleaseWaitMs = 3000;
// Usually a few milliseconds. But a window manager re-reads the keyboard mapping (and grabs its
// shortcut keys anew) on each change notice, one per run of neighbouring borrowed keycodes, and
// handles the activation only after that: openbox under a busy Xvfb took 0.9 s after ten
// borrowed characters.
constexpr int ActivationWaitMs = 3000;

const QString NothingSent = QStringLiteral("Es wurde nichts gesendet: ");

// Catches the errors of requests about other programs' windows, which may be gone by the
// time the server handles them (the default handler would end the program). Errors of other
// connections go to the handler that was there before.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display)
        : m_display(display) {
        XSync(display, False);
        s_display = display;
        s_errors = 0;
        s_previous = XSetErrorHandler(&ErrorTrap::Handle);
    }
    ~ErrorTrap() {
        XSync(m_display, False);
        XSetErrorHandler(s_previous);
        s_display = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request since the last call failed.
    bool Failed() {
        XSync(m_display, False);
        const bool failed = s_errors > 0;
        s_errors = 0;
        return failed;
    }

private:
    static int Handle(Display* display, XErrorEvent* error) {
        if (display == s_display) {
            ++s_errors;
            return 0;
        }
        return s_previous ? s_previous(display, error) : 0;
    }

    Display* m_display;
    static inline Display* s_display = nullptr;
    static inline int s_errors = 0;
    static inline XErrorHandler s_previous = nullptr;
};

// The window and its parents up to the root.
QList<Window> Lineage(Display* display, Window window) {
    QList<Window> lineage;
    while (window != None && window != PointerRoot && lineage.size() < 64) {
        lineage.append(window);
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root)
            break;
        window = parent;
    }
    return lineage;
}

} // namespace

X11TextSender::X11TextSender(QByteArray displayName, QObject* parent)
    : TextSender(parent)
    , m_displayName(std::move(displayName)) {}

X11TextSender::~X11TextSender() {
    m_notifier.reset();
    m_typer.reset(); // gives the borrowed keycodes back while the connection is open
    if (m_display)
        XCloseDisplay(m_display);
}

QString X11TextSender::UnavailableReason() const {
    return {};
}

bool X11TextSender::Open() {
    if (m_display)
        return true;
    m_display = XOpenDisplay(m_displayName.constData());
    if (!m_display)
        return false;
    m_root = DefaultRootWindow(m_display);
    m_activeAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    m_typer = std::make_unique<X11TextTyper>(m_display);
    return true;
}

void X11TextSender::Watch() {
    if (m_notifier || !Open())
        return;
    XSelectInput(m_display, m_root, PropertyChangeMask);
    m_notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11TextSender::HandleEvents);
    ReadActiveWindow();
    HandleEvents();
    if (m_previous == None) {
        ErrorTrap trap(m_display);
        m_previous = TopmostOtherWindow();
    }
}

void X11TextSender::HandleEvents() {
    // Every event Xlib has read, also those it queued while waiting for replies: the socket
    // would not announce them again.
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == m_activeAtom)
            ReadActiveWindow();
    }
}

unsigned long X11TextSender::ActiveWindow(bool* reported) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Window active = None;
    const bool read = XGetWindowProperty(m_display, m_root, m_activeAtom, 0, 1, False, XA_WINDOW,
                                         &type, &format, &count, &remaining, &data) == Success;
    if (read && type == XA_WINDOW && format == 32 && count == 1)
        active = *reinterpret_cast<const unsigned long*>(data);
    if (data)
        XFree(data);
    if (reported)
        *reported = read && type == XA_WINDOW;
    return active;
}

void X11TextSender::ReadActiveWindow() {
    const Window active = ActiveWindow();
    if (active != None && !IsOurs(active))
        m_previous = active;
}

// Ours was active before anything was watched (a window manager activates a new window): the
// window active before it is the topmost other one, as activating a window raises it. Docks
// and desktops are not windows to type into, nor are windows not shown.
unsigned long X11TextSender::TopmostOtherWindow() const {
    const Atom stackingAtom = XInternAtom(m_display, "_NET_CLIENT_LIST_STACKING", False);
    const Atom typeAtom = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom excluded[] = {XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False),
                             XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DESKTOP", False)};
    const QList<unsigned long> stacking = WindowList(m_root, stackingAtom, 4096, XA_WINDOW);
    for (auto window = stacking.crbegin(); window != stacking.crend(); ++window) {
        if (IsOurs(*window))
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, *window, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const QList<unsigned long> types = WindowList(*window, typeAtom, 16, XA_ATOM);
        if (std::any_of(std::begin(excluded), std::end(excluded),
                        [&types](Atom type) { return types.contains(type); }))
            continue;
        return *window;
    }
    return None;
}

// A property holding a list of windows or atoms, empty when it is not there.
QList<unsigned long> X11TextSender::WindowList(unsigned long window, unsigned long property,
                                               long most, unsigned long type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> list;
    if (XGetWindowProperty(m_display, window, property, 0, most, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        actualType == type && format == 32) {
        // Format 32 comes as longs, whatever their size.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        list = QList<unsigned long>(values, values + count);
    }
    if (data)
        XFree(data);
    return list;
}

bool X11TextSender::IsOurs(unsigned long window) const {
    const QWindowList windows = QGuiApplication::allWindows();
    // Only windows that exist on the server already: winId() would create the others.
    return std::any_of(windows.cbegin(), windows.cend(), [window](const QWindow* ours) {
        return ours->handle() && ours->winId() == window;
    });
}

bool X11TextSender::FocusIsIn(unsigned long window) const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const QList<Window> lineage = Lineage(m_display, focus);
    if (std::any_of(lineage.cbegin(), lineage.cend(), [this](Window w) { return IsOurs(w); }))
        return IsOurs(window) && lineage.contains(window);
    return lineage.contains(window);
}

bool X11TextSender::WindowExists(unsigned long window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) != 0;
}

bool X11TextSender::WaitUntilNothingHeld() const {
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        char keys[32] = {};
        XQueryKeymap(m_display, keys);
        bool held = std::any_of(std::begin(keys), std::end(keys), [](char bits) { return bits; });
        Window root = None;
        Window child = None;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, m_root, &root, &child, &x, &y, &x, &y, &mask);
        held =
            held || (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask));
        if (!held)
            return true;
        if (waiting.elapsed() >= ReleaseWaitMs)
            return false;
        QThread::msleep(PollMs);
    }
}

bool X11TextSender::Activate(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_activeAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by a pager, which window managers follow
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = long(ActiveWindow());
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        if (ActiveWindow() == window && FocusIsIn(window))
            return true;
        if (waiting.elapsed() >= ActivationWaitMs)
            return false;
        QThread::msleep(PollMs / 2);
    }
}

QString X11TextSender::Send(const QString& text, QWindow* returnTo) {
    if (text.isEmpty())
        return QStringLiteral("Es gibt keinen Text zum Senden.");
    if (!XTestLibrary::FakeKeyEvent()) {
        return NothingSent + QStringLiteral("Die Bibliothek %1 (XTEST) fehlt.")
                                 .arg(QLatin1String(XTestLibrary::FileName));
    }
    if (!Open())
        return NothingSent + QStringLiteral("Zeigwort erreicht den X-Server nicht.");
    ErrorTrap trap(m_display);
    if (!m_notifier) // not watching: the active window now is the only one known
        ReadActiveWindow();
    else
        HandleEvents();
    if (m_previous == None)
        m_previous = TopmostOtherWindow();
    const auto answer = [this, &trap](const QString& message) {
        trap.Failed();
        if (m_notifier)
            HandleEvents();
        return message;
    };

    if (!WaitUntilNothingHeld())
        return answer(NothingSent + QStringLiteral("Eine Taste ist noch gedrückt oder eine "
                                                   "Maustaste. Bitte loslassen und noch "
                                                   "einmal senden."));
    bool reported = false;
    (void)ActiveWindow(&reported);
    if (!reported)
        return answer(NothingSent + QStringLiteral("Die Fensterverwaltung meldet nicht, "
                                                   "welches Fenster aktiv ist; so findet "
                                                   "Zeigwort das vorige Fenster nicht."));
    const Window target = m_previous;
    if (target == None || IsOurs(target))
        return answer(NothingSent + QStringLiteral("Es ist kein Fenster bekannt, das vor "
                                                   "Zeigwort aktiv war. Bitte das Zielfenster "
                                                   "einmal anklicken und dann zu Zeigwort "
                                                   "zurückkehren."));
    if (!WindowExists(target) || trap.Failed()) {
        m_previous = None;
        return answer(NothingSent + QStringLiteral("Das Fenster, das vor Zeigwort aktiv war, "
                                                   "gibt es nicht mehr."));
    }

    const Window ours = returnTo ? Window(returnTo->winId()) : None;
    const auto goBack = [&] {
        if (ours != None)
            Activate(ours);
    };
    // Typed only once the target has the focus: never into a window of ours.
    if (!Activate(target) || trap.Failed()) {
        goBack();
        return answer(NothingSent + QStringLiteral("Das Fenster, das vor Zeigwort aktiv war, "
                                                   "ließ sich nicht aktivieren."));
    }
    if (!m_typer->Type(text)) {
        goBack();
        return answer(NothingSent + QStringLiteral("Der Text enthält Zeichen, die sich mit "
                                                   "dieser Tastatur nicht tippen lassen."));
    }
    if (ours != None && !Activate(ours))
        return answer(QStringLiteral("Der Text wurde gesendet, aber Zeigwort konnte sein "
                                     "Fenster nicht wieder aktivieren."));
    return answer({});
}
