#include "platform/desktop/textsender.h"

TextSender::~TextSender() = default;

void TextSender::Send(const QString& text, QWindow* returnTo) {
    if (m_busy)
        return;
    m_busy = true;
    Begin(text, returnTo);
}

// Told from the event loop: the caller of Send is never called back from inside it.
void TextSender::Finish(const QString& problem) {
    QMetaObject::invokeMethod(
        this,
        [this, problem] {
            m_busy = false;
            emit Finished(problem);
        },
        Qt::QueuedConnection);
}
