#pragma once

#include "ui/setup/setupwindow.h"

#include <QShowEvent>

#include <functional>
#include <utility>

// The rule of the setup windows that edit one settings section: each showing starts from the
// value in force, asked for at that moment (what was left unconfirmed last time is gone, and a
// change made meanwhile is there); the controls edit a copy; OK puts the edited value into force
// first, whatever the answer to "Setup speichern?", and "&Ja" saves it through the section's one
// writer, a failed save reported and the window closed all the same.
//
// A window supplies the two directions between its controls and the value, and tells the value
// confirmed on through its own signal.
template <class Settings> class SectionSetupWindow : public SetupWindow {
public:
    // The value in force, asked for at each showing.
    using InForce = std::function<Settings()>;
    // The section's writer; throws SettingsWriteError.
    using Writer = std::function<void(const Settings&)>;

    // The value as the controls show it: the copy being edited.
    [[nodiscard]] virtual Settings ControlSettings() const = 0;

    void BtnOKClick() {
        const Settings edited = ControlSettings();
        ConfirmAskSave([this, &edited] { Confirm(edited); }, [this, &edited] { m_write(edited); });
    }

protected:
    SectionSetupWindow(InForce inForce, Writer write, const QString& objectName,
                       const QString& caption, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = {})
        : SetupWindow(objectName, caption, parent, flags)
        , m_inForce(std::move(inForce))
        , m_write(std::move(write)) {}

    // Puts the value into the controls, and whatever else a showing brings up to date.
    virtual void ShowInForce(const Settings& inForce) = 0;
    // OK: the edited value is handed on (the window's SettingsConfirmed).
    virtual void Confirm(const Settings& edited) = 0;

    [[nodiscard]] Settings InForceNow() const { return m_inForce(); }

    void showEvent(QShowEvent* event) override {
        SetupWindow::showEvent(event);
        ShowInForce(m_inForce());
    }

private:
    InForce m_inForce;
    Writer m_write;
};
