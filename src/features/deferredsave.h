#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QTimer;

// A file written a little after a change and at the end, so that the changes of a few moments
// cost one write. A write that fails leaves the changes unsaved, for the next change or the end
// to try again; the failure is told once a run, not at every attempt.
class DeferredSave : public QObject {
    Q_OBJECT
public:
    // Writes the file; returns an empty text when done (or when there turned out to be nothing
    // to write), else the message for the user.
    using Write = std::function<QString()>;
    // Whether the file may be written now: a store that is off keeps its changes for later, a
    // file that could not be read is never written over.
    using Allowed = std::function<bool()>;

    DeferredSave(std::chrono::milliseconds delay, Write write, QObject* parent = nullptr);

    void SetDelay(std::chrono::milliseconds delay);
    void SetAllowed(Allowed allowed);

    [[nodiscard]] bool Unsaved() const { return m_unsaved; }
    // Something changed: written after the delay, counted from the last change, when allowed.
    void Changed();
    // Marks the changes as written or not, without writing or waiting.
    void SetUnsaved(bool unsaved);
    // Waits the delay for the changes kept while writing was not allowed.
    void Resume();
    // Writes the changes at once, when allowed.
    void SaveNow();
    // The changes are never to be written (the file is given up on for this run).
    void Drop();

signals:
    void Problem(const QString& message);

private:
    QTimer* m_timer;
    Write m_write;
    Allowed m_allowed;
    bool m_unsaved = false;
    bool m_failureReported = false;
};
