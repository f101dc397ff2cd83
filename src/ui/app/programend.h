#pragma once

#include <QObject>
#include <QTimer>

// Ends the program when it is asked to from outside (a logout, SIGTERM): within a moment,
// whatever window or message is open, and without waiting for anyone to answer. Every modal
// window, message and popup is closed as not confirmed, which saves nothing; so is any that the
// code after it opens meanwhile; and every event loop is left, the application's own and the
// nested ones of modal windows. Whoever started the program sees Requested() once a nested loop
// returns (a message shown during start) and ends instead of going on.
class ProgramEnd : public QObject {
public:
    explicit ProgramEnd(QObject* parent = nullptr);

    void Request();
    [[nodiscard]] bool Requested() const { return m_requested; }

private:
    static void CloseModalWindows();

    QTimer m_closer;
    bool m_requested = false;
};
