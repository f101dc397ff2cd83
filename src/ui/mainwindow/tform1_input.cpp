// The input modes: which handlers the mode commands attach, and the handlers themselves.
#include "ui/mainwindow/tform1.h"

#include "platform/keyboard/virtualkeys.h"
#include "ui/mainwindow/outputmemo.h"
#include "ui/widgets/messageboxes.h"

#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;

enum SwitchKind { NextItemSwitch = 1, SelectSwitch = 2, NextRowSwitch = 3, ChordSwitch = 4 };
} // namespace

void TForm1::CheckModeItem(QAction* item) {
    item->setChecked(true);
}

void TForm1::Maus1Click() {
    CheckModeItem(Maus1);
    FillKeyHandler(false);
    FillWheelHandlers(false);
    FillMouseHandlers(true);
    UpdateCaption();
}

void TForm1::Mausrad1Click() {
    CheckModeItem(Mausrad1);
    FillKeyHandler(false);
    FillWheelHandlers(true);
    FillMouseHandlers(true);
    UpdateCaption();
}

void TForm1::Tastatur1Click() {
    FillKeyHandler(true);
    FillWheelHandlers(false);
    FillMouseHandlers(false);
    UpdateCaption();
}

void TForm1::RS2321Click() {
    FillKeyHandler(false);
    FillWheelHandlers(false);
    FillMouseHandlers(false);
    UpdateCaption();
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

// The input devices are the left, right and middle buttons; a mouse's side buttons (back,
// forward) and any further ones do nothing, in every mode.
bool TForm1::IsInputButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

void TForm1::GBCharMouseDown(Qt::MouseButton button) {
    if (!IsInputButton(button))
        return;
    if (ScanActive()) {
        m_scan->MouseButton(button, true);
        GBChar->setFocus();
        return;
    }
    if (button == Qt::LeftButton) {
        if (ButtonState != 1)
            ButtonState += 1;
    } else if (button == Qt::RightButton) {
        if (ButtonState / 2 != 2)
            ButtonState += 2;
    }
    GBChar->setFocus();
}

void TForm1::GBCharMouseUp(Qt::MouseButton button) {
    if (!IsInputButton(button))
        return;
    if (ScanActive()) {
        m_scan->MouseButton(button, false);
        GBChar->setFocus();
        return;
    }
    if (Mausrad1->isChecked()) {
        SelectCurrent();
    } else if (ButtonState == -1) {
        ButtonState = 0;
    } else if (ButtonState == 3) {
        SelectCurrent();
        ButtonState = -1;
    } else {
        if (Board && Board->Count > 0) {
            if (button == Qt::LeftButton)
                Board->NextRow();
            else if (button == Qt::RightButton)
                Board->CurrentZeile().NextItem();
        }
        ButtonState = 0;
    }
    GBChar->setFocus();
}

void TForm1::FormMouseWheelUp(bool& handled) {
    if (Board && Board->Count > 0)
        Board->NextRow();
    handled = true;
}

void TForm1::FormMouseWheelDown(bool& handled) {
    if (Board && Board->Count > 0)
        Board->CurrentZeile().NextItem();
    handled = true;
}

void TForm1::FormKeyDown(quint16& key) {
    setWindowTitle(QString::number(key));
    if (Board && Board->Count > 0) {
        switch (key) {
        case VkLeft:
            Board->CurrentZeile().PrevItem();
            break;
        case VkUp:
            Board->PrevRow();
            break;
        case VkRight:
            Board->CurrentZeile().NextItem();
            break;
        case VkDown:
            Board->NextRow();
            break;
        case VkInsert:
        case VkNumpad0:
            SelectCurrent();
            break;
        default:
            break;
        }
    }
    key = 0;
}

void TForm1::SwitchEvent(qint32 kind, bool pressed) {
    if (ScanActive()) {
        m_scan->SwitchEvent(kind, pressed);
        return;
    }
    if (!RS2321->isChecked() || !pressed || !Board || Board->Count == 0)
        return;
    switch (kind) {
    case NextItemSwitch:
        Board->CurrentZeile().NextItem();
        break;
    case SelectSwitch:
    case ChordSwitch:
        SelectCurrent();
        break;
    case NextRowSwitch:
        Board->NextRow();
        break;
    default:
        break;
    }
}

bool TForm1::BelongsToThisWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == this;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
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
