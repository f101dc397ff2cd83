#pragma once

#include "platform/desktop/textsender.h"

#include <QByteArray>
#include <QList>

#include <memory>

class QSocketNotifier;
class X11TextTyper;
typedef struct _XDisplay Display;

// Sending on X11: the window manager reports the active window (_NET_ACTIVE_WINDOW) and is
// asked to activate the target and then this program's window again; the text is typed with
// XTEST. It has an X connection of its own, opened on first use.
class X11TextSender : public TextSender {
    Q_OBJECT
public:
    X11TextSender(QByteArray displayName, QObject* parent);
    ~X11TextSender() override;

    [[nodiscard]] QString UnavailableReason() const override;
    void Watch() override;
    [[nodiscard]] QString Send(const QString& text, QWindow* returnTo) override;

private:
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
    [[nodiscard]] bool WaitUntilNothingHeld() const;
    bool Activate(unsigned long window);

    QByteArray m_displayName;
    Display* m_display = nullptr;
    unsigned long m_root = 0;
    unsigned long m_activeAtom = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<X11TextTyper> m_typer;
    // The last active window that was not one of ours: where the text goes.
    unsigned long m_previous = 0;
};
