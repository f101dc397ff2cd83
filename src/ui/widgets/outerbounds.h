#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;
class WindowFrame;

// A top-level window's outer bounds: left, top, width and height with the window manager's
// frame included, the way the windows are designed and the way the settings file keeps them.
//
// A window manager frames a window only after it has been mapped, and tells the frame later
// still. Bounds set before the frame is known are therefore applied again as soon as it is, so
// that the frame, not the inside, gets the asked-for size and position. Without a window
// manager there is no frame and the outer bounds are the window's own.
//
// Use: create one per top-level window (the window owns it), call Set() with the designed or
// saved bounds whenever the window should take them (before or after it is shown), and save
// Get().
class OuterBounds : public QObject {
    Q_OBJECT
public:
    explicit OuterBounds(QWidget* window);

    // The outer bounds as they are now.
    [[nodiscard]] QRect Get() const;
    // Gives the window these outer bounds now and, if its frame is not yet known, again once
    // it is.
    void Set(const QRect& outer);

    // One value at a time, keeping the other three as they are (or as last set, while they
    // still wait for the frame).
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // The window's inside is never made narrower than this by the bounds set, whatever the
    // frame turns out to be (0: no least width); a window narrower now is widened. The user may
    // still narrow the window by hand.
    void SetLeastInsideWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QMargins Frame() const;
    [[nodiscard]] QRect Target() const;
    void Apply();
    void Settle();
    void WatchFrame();

    QWidget* m_window;
    WindowFrame* m_frame = nullptr;
    // What was last asked for, until the window has it within a known frame.
    std::optional<QRect> m_pending;
    // The frame the pending bounds were last applied with.
    QMargins m_appliedFrame;
    int m_leastInsideWidth = 0;
};
