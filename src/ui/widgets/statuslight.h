#pragma once

#include <QWidget>

// A small round light showing one status line: lit (red) while the line is on, unlit (green)
// while it is off.
class StatusLight : public QWidget {
    Q_OBJECT
public:
    explicit StatusLight(QWidget* parent = nullptr);

    void SetLit(bool lit);
    [[nodiscard]] bool IsLit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_lit = false;
};
