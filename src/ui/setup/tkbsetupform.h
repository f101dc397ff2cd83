#pragma once

#include "platform/keyboard/keyboardrepeat.h"
#include "settings/keyboardsettings.h"
#include "ui/setup/setupwindow.h"

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

// The keyboard repeat setup: from program start on, the saved repeat speed and delay are in
// force for the whole desktop; the window lets the user try and save others; at the end the
// rates of start come back. The spin boxes start at 0 and keep what the user left in them.
// The saved rates are read from the settings file when the window is created; OK puts the
// rates shown into force, hands them on (RatesChosen) and offers to save them.
class TKBSetupForm : public SetupWindow {
    Q_OBJECT
public:
    // Without a backend, the one of the desktop the application runs on.
    explicit TKBSetupForm(SettingsPath iniFileName,
                          std::unique_ptr<KeyboardRepeat> repeat = nullptr,
                          QWidget* parent = nullptr);
    ~TKBSetupForm() override;

    void FormCreate();
    void LoadRates();
    void BtnOKClick();
    void SaveRates();
    void FormKeyDown();
    // Puts back the rates that were in force when the program started.
    void RestoreRates();

    [[nodiscard]] KeyboardRepeat& Repeat() { return *m_repeat; }
    // The rates as the spin boxes show them.
    [[nodiscard]] KeyboardSettings Rates() const;

    // Fields
    quint32 OrigSpeed = 0;
    quint32 OrigDelay = 0;
    qint32 IniSpeed = 0;
    qint32 IniDelay = 0;

    // Controls
    QLabel* Label1;
    SpinEdit* SESpeed;
    QLabel* Label2;
    SpinEdit* SEDelay;
    QLabel* LETestLabel;
    QLineEdit* LETest;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;
    // Shown only where this desktop's rates cannot be set by a program.
    QLabel* LNoRates;

signals:
    // OK was clicked: these rates are in force now, whatever the answer to the save question.
    void RatesChosen(const KeyboardSettings& rates);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PreviewKey(QKeyEvent* event);

    SettingsPath m_iniFileName;
    std::unique_ptr<KeyboardRepeat> m_repeat;
};
