#pragma once

#include "platform/desktop/textsender.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>

class QSocketNotifier;
class X11ErrorTrap;
class X11TextTyper;
typedef struct _XDisplay Display;

// Sending on X11: the window manager reports the active window (_NET_ACTIVE_WINDOW) and is
// asked to activate the target and then this program's window again; the text is typed with
// XTEST. It has an X connection of its own, opened on first use. Each wait (for keys to be
// let go, for a window to become active, for the typing) is a timer's, never a sleep.
class X11TextSender : public TextSender {
    Q_OBJECT
public:
    X11TextSender(QByteArray displayName, QObject* parent);
    ~X11TextSender() override;

    [[nodiscard]] QString UnavailableReason() const override;
    void Watch() override;

protected:
    void Begin(const QString& text, QWindow* returnTo) override;

private:
    enum class Stage {
        Idle,
        Prepare,        // the window before ours is made sure of
        Release,        // waiting until nothing is held
        ActivateTarget, // waiting for the target to become active
        Type,           // waiting for the typer
        GoBack,         // ours is to be made active again
        Return,         // waiting for ours to become active again
    };

    bool Open();
    void HandleEvents();
    void ReadActiveWindow();
    [[nodiscard]] unsigned long ActiveWindow(bool* reported = nullptr) const;
    [[nodiscard]] unsigned long TopmostOtherWindow() const;
    [[nodiscard]] QList<unsigned long> WindowList(unsigned long window, unsigned long property,
                                                  long most, unsigned long type) const;
    [[nodiscard]] bool IsOurs(unsigned long window) const;
    [[nodiscard]] bool FocusIsIn(unsigned long window) const;
    [[nodiscard]] bool WindowExists(unsigned long window) const;
    [[nodiscard]] bool AnythingHeld() const;
    void RequestActivation(unsigned long window);
    [[nodiscard]] bool IsActive(unsigned long window) const;

    void Advance();
    [[nodiscard]] bool AdvanceStage(X11ErrorTrap& trap);
    void PollIn(int ms);
    void ReturnThenFinish(const QString& returned, const QString& notReturned);
    void End(X11ErrorTrap& trap, const QString& problem);

    QByteArray m_displayName;
    Display* m_display = nullptr;
    unsigned long m_root = 0;
    unsigned long m_activeAtom = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<X11TextTyper> m_typer;
    // The last active window that was not one of ours: where the text goes.
    unsigned long m_previous = 0;

    // The sending under way.
    Stage m_stage = Stage::Idle;
    QString m_text;
    QPointer<QWindow> m_returnTo;
    unsigned long m_target = 0;
    unsigned long m_ours = 0;
    // What Finished tells once ours is active again, or once it did not become so.
    QString m_returned;
    QString m_notReturned;
    // A request failed in an earlier step.
    bool m_requestFailed = false;
    QElapsedTimer m_waiting;
    QTimer m_poll;
};
