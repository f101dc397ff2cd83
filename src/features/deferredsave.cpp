/*
 * Joins changes into one delayed write. Changed marks them unsaved and, when allowed, restarts the
 * single-shot timer, whose timeout runs the same SaveNow that can be called directly.
 */
#include "features/deferredsave.h"

#include <QTimer>

DeferredSave::DeferredSave(std::chrono::milliseconds delay, Write write, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_write(std::move(write))
    , m_allowed([] { return true; }) {
    // Named, so that the owner's tests can see whether a write is waiting.
    m_timer->setObjectName(QStringLiteral("saveTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(delay);
    connect(m_timer, &QTimer::timeout, this, &DeferredSave::SaveNow);
}

void DeferredSave::SetDelay(std::chrono::milliseconds delay) {
    m_timer->setInterval(delay);
}

void DeferredSave::SetAllowed(Allowed allowed) {
    m_allowed = std::move(allowed);
}

void DeferredSave::Changed() {
    m_unsaved = true;
    Resume();
}

void DeferredSave::SetUnsaved(bool unsaved) {
    m_unsaved = unsaved;
}

void DeferredSave::Resume() {
    if (m_unsaved && m_allowed())
        m_timer->start();
}

void DeferredSave::SaveNow() {
    // Stopped first, so that a direct call does not leave a second attempt waiting.
    m_timer->stop();
    if (!m_unsaved || !m_allowed())
        return;
    const QString failure = m_write();
    if (failure.isEmpty()) {
        m_unsaved = false;
        return;
    }
    if (m_failureReported)
        return;
    // Set before the signal and not cleared by a later success, so one object reports at most one
    // failure.
    m_failureReported = true;
    emit Problem(failure);
}

void DeferredSave::Drop() {
    m_timer->stop();
    m_unsaved = false;
}
