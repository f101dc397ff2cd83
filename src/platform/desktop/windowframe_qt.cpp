#include "platform/desktop/windowframe.h"

// Frames here are known from the window's creation on, and Qt reports them.
class WindowFrame::Backend {};

WindowFrame::WindowFrame(QWindow* window, QObject* parent)
    : QObject(parent)
    , m_window(window) {}

WindowFrame::~WindowFrame() = default;

QMargins WindowFrame::Margins() const {
    return m_window ? m_window->frameMargins() : QMargins();
}

bool WindowFrame::Known() const {
    return true;
}
