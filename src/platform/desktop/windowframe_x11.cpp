/*
 * Finds a window's frame by reading X properties anew at each question; nothing is cached. The
 * backend exists only where Qt offers an X11 connection, otherwise Qt's own frame margins serve.
 * It also filters native events: a change of the window's frame property is passed on as the
 * signal Announced, after which Margins and Known read the new state.
 */
#include "platform/desktop/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {
// xcb allocates replies with malloc, so they have to be released with free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    // The 0 has the server create an atom that does not exist yet, so a window manager started
    // later uses the same number.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window property, or nothing when the window does not have it.
std::optional<QList<quint32>> Property(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t property, xcb_atom_t type) {
    // Waits for the server's answer. The limit of 16 values is ample for the four sides or the one
    // window asked for here.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 16), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four sides take 16 bytes, which gives 4 values.
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}
} // namespace

// Reads the frame the window manager announced and watches the X events, before Qt handles
// them, for a new announcement.
class WindowFrame::Backend : public QAbstractNativeEventFilter {
public:
    Backend(WindowFrame& frame, xcb_connection_t* connection, xcb_window_t root)
        : m_frame(frame)
        , m_connection(connection)
        , m_root(root)
        , m_extents(InternAtom(connection, "_NET_FRAME_EXTENTS"))
        , m_wmCheck(InternAtom(connection, "_NET_SUPPORTING_WM_CHECK")) {}

    [[nodiscard]] std::optional<QMargins> Announced() const {
        // Before the native window exists Window() is 0; the server then answers with an error,
        // and the result is nothing.
        const std::optional<QList<quint32>> extents =
            Property(m_connection, Window(), m_extents, XCB_ATOM_CARDINAL);
        // QMargins takes left, top, right, bottom, so the middle values change places: 1, 2, 30, 4
        // becomes QMargins(1, 30, 2, 4).
        if (!extents || extents->size() != 4)
            return std::nullopt;
        // left, right, top, bottom
        return QMargins(int(extents->at(0)), int(extents->at(2)), int(extents->at(1)),
                        int(extents->at(3)));
    }

    [[nodiscard]] bool WindowManagerRunning() const {
        return Property(m_connection, m_root, m_wmCheck, XCB_ATOM_WINDOW).has_value();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Queued, so that receivers run from the event loop and not inside the filter.
        if (change->atom == m_extents && change->window == Window() && change->window != 0)
            QMetaObject::invokeMethod(&m_frame, &WindowFrame::Announced, Qt::QueuedConnection);
        return false;
    }

private:
    [[nodiscard]] xcb_window_t Window() const {
        const QWindow* window = m_frame.m_window;
        // winId() would create a native window that does not exist yet, so handle() is asked
        // first.
        return window && window->handle() ? xcb_window_t(window->winId()) : 0;
    }

    WindowFrame& m_frame;
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_extents;
    xcb_atom_t m_wmCheck;
};

WindowFrame::WindowFrame(QWindow* window, QObject* parent)
    : QObject(parent)
    , m_window(window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    m_backend = new Backend(*this, connection, screen->root);
    qGuiApp->installNativeEventFilter(m_backend);
}

WindowFrame::~WindowFrame() {
    if (m_backend) {
        // The application object may be gone already, and the filter is then deleted without being
        // removed.
        if (qGuiApp)
            qGuiApp->removeNativeEventFilter(m_backend);
        delete m_backend;
    }
}

QMargins WindowFrame::Margins() const {
    if (!m_backend)
        return m_window ? m_window->frameMargins() : QMargins();
    return m_backend->Announced().value_or(QMargins());
}

bool WindowFrame::Known() const {
    if (!m_backend)
        return true;
    // Without an announcement the window manager decides: if one runs, the frame is still to come
    // and the answer is false; if none runs, empty margins are the true answer.
    return m_backend->Announced().has_value() || !m_backend->WindowManagerRunning();
}
