#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>

// The frame a window manager puts around a top-level window, as far as it is known.
//
// On X11 a window manager frames a window after it has been mapped and announces the frame in
// the window's _NET_FRAME_EXTENTS property; until then nothing reliable is known (Qt's own
// guess, measured while the frame is still being built, can be wrong in any direction). Without
// a window manager there is no frame. Elsewhere the frame is known as soon as the window exists.
class WindowFrame : public QObject {
    Q_OBJECT
public:
    WindowFrame(QWindow* window, QObject* parent);
    ~WindowFrame() override;
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // The frame's sides; empty while unknown or absent.
    [[nodiscard]] QMargins Margins() const;
    // Whether Margins() is the frame the window has: false while a window manager has yet to
    // announce it.
    [[nodiscard]] bool Known() const;

signals:
    // The window manager announced a new frame.
    void Announced();

private:
    class Backend;
    Backend* m_backend = nullptr;
    QPointer<QWindow> m_window;
};
