#pragma once

// Only for the X11 backends' own sources: it brings Xlib's names along.
#include <X11/Xlib.h>

// Catches the errors of requests on one connection while it lives: requests about other
// programs' windows, which may be gone by the time the server handles them (the default
// handler would end the program). Errors of other connections go to the handler that was there
// before. Traps may be nested; the innermost catches.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether a request since the trap was set, or since the last call, failed.
    bool Failed();

private:
    static int Handle(Display* display, XErrorEvent* error);

    Display* m_display;
    XErrorHandler m_previous = nullptr;
    X11ErrorTrap* m_outer = nullptr;
    int m_errors = 0;
    static inline X11ErrorTrap* s_current = nullptr;
};
