// The input modes: which handlers the mode commands attach, and the handlers themselves.
#include "ui/mainwindow/tform1.h"

#include "features/inputactions.h"
#include "platform/keyboard/virtualkeys.h"
#include "ui/mainwindow/contributions.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/widgets/messageboxes.h"

#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;
} // namespace

// Every mode command goes through here: the one value changes, the menu and the caption show
// it, and the handler slots are filled as the command always fills them.
void TForm1::ChooseMode(InputMode command) {
    // Scanning ends with its mode; chosen again, it starts afresh.
    if (m_inputModes.Choose(command) == InputMode::Scan)
        m_scan->Stop();
    ShowInputMode();
    const InputHandlers handlers = InputModes::HandlersOf(command);
    FillKeyHandler(handlers.Keys);
    FillWheelHandlers(handlers.Wheel);
    FillMouseHandlers(handlers.Mouse);
    m_contributions->ModeChosen(m_inputModes.Current());
    UpdateCaption();
}

// The menu has toggled a clicked item's mark already; the marks are set from the mode again.
void TForm1::ShowInputMode() {
    const std::pair<QAction*, InputMode> items[] = {{Maus1, InputMode::Mouse},
                                                    {Tastatur1, InputMode::Keyboard},
                                                    {Mausrad1, InputMode::Wheel},
                                                    {RS2321, InputMode::Serial},
                                                    {Automatik1, InputMode::Scan}};
    for (const auto& [item, mode] : items)
        item->setChecked(mode == m_inputModes.Current());
}

void TForm1::Maus1Click() {
    ChooseMode(InputMode::Mouse);
}

void TForm1::Mausrad1Click() {
    ChooseMode(InputMode::Wheel);
}

void TForm1::Tastatur1Click() {
    ChooseMode(InputMode::Keyboard);
}

void TForm1::RS2321Click() {
    ChooseMode(InputMode::Serial);
}

void TForm1::FillMouseHandlers(bool fill) {
    MouseHandler down;
    MouseHandler up;
    if (fill) {
        down = [this](Qt::MouseButton button) {
            ReportErrors(this, [&] { GBCharMouseDown(button); });
        };
        up = [this](Qt::MouseButton button) { ReportErrors(this, [&] { GBCharMouseUp(button); }); };
    }
    Memo1Handlers->SetMouseHandlers(down, up);
    GBCharHandlers->SetMouseHandlers(down, up);
    if (Board)
        Board->SetMouseHandlers(down, up);
}

void TForm1::FillWheelHandlers(bool fill) {
    OnMouseWheelUp = nullptr;
    OnMouseWheelDown = nullptr;
    if (fill) {
        OnMouseWheelUp = [this](bool& handled) { FormMouseWheelUp(handled); };
        OnMouseWheelDown = [this](bool& handled) { FormMouseWheelDown(handled); };
    }
}

void TForm1::FillKeyHandler(bool fill) {
    OnKeyDown = nullptr;
    if (fill)
        OnKeyDown = [this](quint16& key) { FormKeyDown(key); };
}

// The one place where inputs act on the board; without rows there is nothing to act on.
void TForm1::Perform(BoardAction action) {
    if (!Board || Board->Count == 0)
        return;
    switch (action) {
    case BoardAction::NextItem:
        Board->CurrentZeile().NextItem();
        break;
    case BoardAction::PrevItem:
        Board->CurrentZeile().PrevItem();
        break;
    case BoardAction::NextRow:
        Board->NextRow();
        break;
    case BoardAction::PrevRow:
        Board->PrevRow();
        break;
    case BoardAction::Select:
        SelectCurrent();
        break;
    }
}

void TForm1::GBCharMouseDown(Qt::MouseButton button) {
    if (!IsInputButton(button))
        return;
    if (ScanActive())
        m_scan->MouseButton(button, true);
    else
        ButtonState = ChordPress(ButtonState, button);
    GBChar->setFocus();
}

void TForm1::GBCharMouseUp(Qt::MouseButton button) {
    if (!IsInputButton(button))
        return;
    if (ScanActive()) {
        m_scan->MouseButton(button, false);
    } else if (Mode() == InputMode::Wheel) {
        // The chord's state stays as it is.
        if (const auto action = WheelModeRelease(button))
            Perform(*action);
    } else {
        const ChordStep step = ChordRelease(ButtonState, button);
        if (step.Action)
            Perform(*step.Action);
        ButtonState = step.State;
    }
    GBChar->setFocus();
}

void TForm1::FormMouseWheelUp(bool& handled) {
    Perform(WheelAction(true));
    handled = true;
}

void TForm1::FormMouseWheelDown(bool& handled) {
    Perform(WheelAction(false));
    handled = true;
}

// The caption shows the code of every key seen, and every key is consumed, acting or not.
void TForm1::FormKeyDown(quint16& key) {
    setWindowTitle(QString::number(key));
    if (const auto action = KeyAction(key))
        Perform(*action);
    key = 0;
}

void TForm1::SwitchEvent(qint32 kind, bool pressed) {
    m_contributions->SerialSwitch(kind, pressed);
    if (ScanActive()) {
        m_scan->SwitchEvent(kind, pressed);
        return;
    }
    if (Mode() != InputMode::Serial || !pressed)
        return;
    if (const auto action = SwitchAction(kind))
        Perform(*action);
}

bool TForm1::BelongsToThisWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == this;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == GBChar)
        FitBoardToWidth();
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        ScanActive() && BelongsToThisWindow(watched))
        return ScanKeyEvent(event);
    if (event->type() == QEvent::KeyPress && OnKeyDown && BelongsToThisWindow(watched))
        return PreviewKey(event);
    if (event->type() == QEvent::Wheel && (OnMouseWheelUp || OnMouseWheelDown) &&
        BelongsToThisWindow(watched))
        return HandleWheel(event);
    return QMainWindow::eventFilter(watched, event);
}

// Key preview: the key-down handler sees the key before the focused control, which gets it
// only when the handler leaves the key code as it was.
bool TForm1::PreviewKey(QEvent* event) {
    quint16 key = quint16(VirtualKeyCode(*static_cast<QKeyEvent*>(event)));
    const quint16 seen = key;
    ReportErrors(this, [&] { OnKeyDown(key); });
    return key == 0 || key != seen;
}

// The wheel turns in steps of which a notch is 120; fine-grained wheels and touchpads send
// smaller ones, which add up to notches here. Each notch is one event in the sum's direction.
bool TForm1::HandleWheel(QEvent* event) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    m_wheelSum += wheel->angleDelta().y();
    bool handled = false;
    while (qAbs(m_wheelSum) >= WheelNotch) {
        const bool away = m_wheelSum > 0;
        m_wheelSum += away ? -WheelNotch : WheelNotch;
        auto& handler = away ? OnMouseWheelUp : OnMouseWheelDown;
        if (handler)
            ReportErrors(this, [&] { handler(handled); });
    }
    // The output box must not scroll under the wheel while it drives the board.
    wheel->accept();
    return true;
}
