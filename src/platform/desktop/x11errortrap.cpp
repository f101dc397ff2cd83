#include "platform/desktop/x11errortrap.h"

#include <X11/Xlib.h>

X11ErrorTrap::X11ErrorTrap(Display* display)
    : m_display(display)
    , m_outer(s_current) {
    // Errors of earlier requests go where they went before.
    XSync(display, False);
    s_current = this;
    m_previous = XSetErrorHandler(&X11ErrorTrap::Handle);
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
    s_current = m_outer;
}

bool X11ErrorTrap::Failed() {
    XSync(m_display, False);
    const bool failed = m_errors > 0;
    m_errors = 0;
    return failed;
}

// The innermost trap on the connection counts the error; an error of a connection no trap
// watches goes to the handler from before the outermost trap.
int X11ErrorTrap::Handle(Display* display, XErrorEvent* error) {
    XErrorHandler before = nullptr;
    for (X11ErrorTrap* trap = s_current; trap; trap = trap->m_outer) {
        if (trap->m_display == display) {
            ++trap->m_errors;
            return 0;
        }
        before = trap->m_previous;
    }
    return before ? before(display, error) : 0;
}
