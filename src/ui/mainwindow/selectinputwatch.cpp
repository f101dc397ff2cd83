#include "ui/mainwindow/selectinputwatch.h"

#include "platform/keyboard/virtualkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <optional>

namespace {
std::optional<ScanInput> KeyInput(const QKeyEvent& event) {
    switch (VirtualKeyCode(event)) {
    case VkSpace:
        return ScanInput::KeySpace;
    case VkReturn:
        return ScanInput::KeyEnter;
    case VkInsert:
        // Keypad 0 with Num Lock off arrives as Insert; it is still the keypad key.
        return event.modifiers().testFlag(Qt::KeypadModifier) ? ScanInput::KeyNumpad0
                                                              : ScanInput::KeyInsert;
    case VkNumpad0:
        return ScanInput::KeyNumpad0;
    default:
        return std::nullopt;
    }
}

std::optional<ScanInput> ButtonInput(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return ScanInput::MouseLeft;
    case Qt::RightButton:
        return ScanInput::MouseRight;
    case Qt::MiddleButton:
        return ScanInput::MouseMiddle;
    default:
        return std::nullopt;
    }
}
} // namespace

SelectInputWatch::SelectInputWatch(QWidget& mainWindow, ModeSource mode, ScanSource scan,
                                   std::function<void(bool)> changed, QObject* parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_mode(std::move(mode))
    , m_scan(std::move(scan))
    , m_inputs(std::move(changed)) {
    qApp->installEventFilter(this);
}

SelectInputWatch::~SelectInputWatch() {
    qApp->removeEventFilter(this);
}

void SelectInputWatch::Switch(qint32 kind, bool pressed) {
    m_inputs.Switch(m_mode(), kind, pressed);
}

// An event goes from the window to each widget up the chain that does not take it: every one of
// them is the same press, which the inputs held count once. A repeat the platform marks as one
// changes nothing, and a release so marked must not end the hold.
bool SelectInputWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.isAutoRepeat())
            break;
        if (const std::optional<ScanInput> input = KeyInput(key))
            Input(*input, event->type() == QEvent::KeyPress, watched);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (const std::optional<ScanInput> input =
                ButtonInput(static_cast<QMouseEvent*>(event)->button()))
            Input(*input, event->type() != QEvent::MouseButtonRelease, watched);
        break;
    default:
        break;
    }
    return false;
}

void SelectInputWatch::Input(ScanInput input, bool down, QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return; // the window's own copy of the event; its widget's follows
    m_inputs.Input(m_mode(), m_scan(), input, down, widget->window() != &m_mainWindow);
}
