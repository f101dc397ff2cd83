#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWindow;

// Types a text into the window that was active before this program's own, as if it were typed
// on the keyboard there: for taking the composed text to a message or a document. It never
// types into this program's own windows. Sending waits for the user and for the window manager,
// seconds at worst: it goes on from the event loop, so the window stays alive meanwhile.
class TextSender : public QObject {
    Q_OBJECT
public:
    // The sender this system offers (on X11 through the XTEST extension), or one that says why
    // it cannot send here.
    [[nodiscard]] static std::unique_ptr<TextSender> Create(QObject* parent = nullptr);
    ~TextSender() override;

    // Why sending cannot work on this system at all, as a German sentence for the setup
    // window; empty when it can. Cheap: asked when menus and windows are shown.
    [[nodiscard]] virtual QString UnavailableReason() const = 0;
    // Begins following which window is active, so that the one before ours is known when the
    // text is sent. Costs nothing until then, and nothing while the desktop is idle. Does
    // nothing where sending is unavailable.
    virtual void Watch() = 0;
    // Begins sending and returns at once: waits until no key or button is held (a switch held
    // on the select would go on working in the other window), activates the window that was
    // active before ours, types the text there and makes `returnTo` active again. Finished
    // follows, always after this has returned; not when the sender is destroyed first. Does
    // nothing while a sending is under way.
    void Send(const QString& text, QWindow* returnTo);
    // From Send until Finished has been emitted.
    [[nodiscard]] bool Busy() const { return m_busy; }

signals:
    // Empty on success; otherwise a German message saying what went wrong and whether anything
    // was typed.
    void Finished(const QString& problem);

protected:
    explicit TextSender(QObject* parent)
        : QObject(parent) {}

    // Does the sending; it ends with one call of Finish, from in here or later.
    virtual void Begin(const QString& text, QWindow* returnTo) = 0;
    void Finish(const QString& problem);

private:
    bool m_busy = false;
};
