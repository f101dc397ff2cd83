#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Counts the paintings of a widget, those that happen while `counts` holds (as: while a
// sending is under way), or all without it.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget& target, std::function<bool()> counts = {})
        : m_target(&target)
        , m_counts(std::move(counts)) {
        target.installEventFilter(this);
    }
    ~PaintSpy() override {
        if (m_target)
            m_target->removeEventFilter(this);
    }
    PaintSpy(const PaintSpy&) = delete;
    PaintSpy& operator=(const PaintSpy&) = delete;

    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_target && event->type() == QEvent::Paint && (!m_counts || m_counts()))
            ++paints;
        return false;
    }

private:
    QPointer<QWidget> m_target;
    std::function<bool()> m_counts;
};
