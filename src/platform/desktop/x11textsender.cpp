#include "platform/desktop/x11textsender.h"

#include "platform/desktop/x11texttyper.h"
#include "platform/desktop/xtestlibrary.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// Xlib comes after Qt, whose headers use names Xlib defines as macros.
#include "platform/desktop/x11errortrap.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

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
    , m_displayName(std::move(displayName)) {
    m_poll.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &X11TextSender::Advance);
}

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
    connect(m_typer.get(), &X11TextTyper::Typed, this, [this] {
        if (m_stage != Stage::Type)
            return;
        ReturnThenFinish({}, QStringLiteral("Der Text wurde gesendet, aber Zeigwort konnte sein "
                                            "Fenster nicht wieder aktivieren."));
        Advance();
    });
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
        const X11ErrorTrap trap(m_display);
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

bool X11TextSender::AnythingHeld() const {
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    const bool held = std::any_of(std::begin(keys), std::end(keys), [](char bits) { return bits; });
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, m_root, &root, &child, &x, &y, &x, &y, &mask);
    return held || (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask));
}

void X11TextSender::RequestActivation(unsigned long window) {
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
}

bool X11TextSender::IsActive(unsigned long window) const {
    return ActiveWindow() == window && FocusIsIn(window);
}

void X11TextSender::Begin(const QString& text, QWindow* returnTo) {
    if (text.isEmpty()) {
        Finish(QStringLiteral("Es gibt keinen Text zum Senden."));
        return;
    }
    if (!XTestLibrary::FakeKeyEvent()) {
        Finish(NothingSent + QStringLiteral("Die Bibliothek %1 (XTEST) fehlt.")
                                 .arg(QLatin1String(XTestLibrary::FileName)));
        return;
    }
    if (!Open()) {
        Finish(NothingSent + QStringLiteral("Zeigwort erreicht den X-Server nicht."));
        return;
    }
    m_text = text;
    m_returnTo = returnTo;
    m_stage = Stage::Prepare;
    Advance();
}

// As far as the sending gets without waiting; a wait comes back here from a timer, or from the
// typer. The trap is the step's own: the event loop runs between steps.
void X11TextSender::Advance() {
    m_poll.stop();
    X11ErrorTrap trap(m_display);
    while (AdvanceStage(trap)) {
    }
    if (m_stage != Stage::Idle)
        m_requestFailed = trap.Failed() || m_requestFailed;
}

// One stage; whether the next one follows at once.
bool X11TextSender::AdvanceStage(X11ErrorTrap& trap) {
    // Whether a request failed since the sending began, or since the last asking.
    const auto failed = [this, &trap] {
        const bool now = trap.Failed();
        return std::exchange(m_requestFailed, false) || now;
    };
    switch (m_stage) {
    case Stage::Idle:
    case Stage::Type: // the typer's Typed goes on
        return false;

    case Stage::Prepare:
        if (!m_notifier) // not watching: the active window now is the only one known
            ReadActiveWindow();
        else
            HandleEvents();
        if (m_previous == None)
            m_previous = TopmostOtherWindow();
        m_stage = Stage::Release;
        m_waiting.start();
        return true;

    case Stage::Release: {
        if (AnythingHeld()) {
            if (m_waiting.elapsed() < ReleaseWaitMs)
                PollIn(PollMs);
            else
                End(trap, NothingSent + QStringLiteral("Eine Taste ist noch gedrückt oder eine "
                                                       "Maustaste. Bitte loslassen und noch "
                                                       "einmal senden."));
            return false;
        }
        bool reported = false;
        (void)ActiveWindow(&reported);
        if (!reported) {
            End(trap, NothingSent + QStringLiteral("Die Fensterverwaltung meldet nicht, "
                                                   "welches Fenster aktiv ist; so findet "
                                                   "Zeigwort das vorige Fenster nicht."));
            return false;
        }
        const Window target = m_previous;
        if (target == None || IsOurs(target)) {
            End(trap, NothingSent + QStringLiteral("Es ist kein Fenster bekannt, das vor "
                                                   "Zeigwort aktiv war. Bitte das Zielfenster "
                                                   "einmal anklicken und dann zu Zeigwort "
                                                   "zurückkehren."));
            return false;
        }
        if (!WindowExists(target) || failed()) {
            m_previous = None;
            End(trap, NothingSent + QStringLiteral("Das Fenster, das vor Zeigwort aktiv war, "
                                                   "gibt es nicht mehr."));
            return false;
        }
        m_target = target;
        m_ours = m_returnTo ? Window(m_returnTo->winId()) : None;
        RequestActivation(m_target);
        m_waiting.start();
        m_stage = Stage::ActivateTarget;
        return true;
    }

    case Stage::ActivateTarget: {
        const QString notActivated = NothingSent + QStringLiteral("Das Fenster, das vor Zeigwort "
                                                                  "aktiv war, ließ sich nicht "
                                                                  "aktivieren.");
        // Typed only once the target has the focus: never into a window of ours.
        if (!IsActive(m_target)) {
            if (m_waiting.elapsed() < ActivationWaitMs) {
                PollIn(PollMs / 2);
                return false;
            }
            ReturnThenFinish(notActivated, notActivated);
            return true;
        }
        if (failed()) {
            ReturnThenFinish(notActivated, notActivated);
            return true;
        }
        if (!m_typer->Type(m_text)) {
            const QString untypable = NothingSent + QStringLiteral("Der Text enthält Zeichen, die "
                                                                   "sich mit dieser Tastatur "
                                                                   "nicht tippen lassen.");
            ReturnThenFinish(untypable, untypable);
            return true;
        }
        m_stage = Stage::Type;
        return false;
    }

    case Stage::GoBack:
        if (m_ours == None) {
            End(trap, m_returned);
            return false;
        }
        RequestActivation(m_ours);
        m_waiting.start();
        m_stage = Stage::Return;
        return true;

    case Stage::Return:
        if (IsActive(m_ours))
            End(trap, m_returned);
        else if (m_waiting.elapsed() >= ActivationWaitMs)
            End(trap, m_notReturned);
        else
            PollIn(PollMs / 2);
        return false;
    }
    return false;
}

void X11TextSender::PollIn(int ms) {
    m_poll.start(ms);
}

// Ours is made active again, whatever came of the sending; then `returned` is told, or
// `notReturned` when ours did not become active.
void X11TextSender::ReturnThenFinish(const QString& returned, const QString& notReturned) {
    m_returned = returned;
    m_notReturned = notReturned;
    m_stage = Stage::GoBack;
}

void X11TextSender::End(X11ErrorTrap& trap, const QString& problem) {
    trap.Failed();
    m_requestFailed = false;
    if (m_notifier)
        HandleEvents();
    m_stage = Stage::Idle;
    m_text.clear();
    m_poll.stop();
    Finish(problem);
}
