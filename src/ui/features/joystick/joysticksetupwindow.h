#pragma once

#include "platform/joystick/joystickdevice.h"
#include "settings/joysticksettings.h"
#include "ui/setup/sectionsetupwindow.h"

#include <QList>

class JoystickSwitches;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class StatusLight;

// "Joystick einstellen": the devices connected, a light for each button of the one chosen that
// shows it pressed, which buttons stand for "Rechts", "Links" and "Unten", and the button that
// acts as the switch of "Automatik (1 Taste)". A button is chosen from a list or by pressing it
// after "Drücken". The devices are read while the window is shown. Each showing edits a copy of
// the settings in force; OK hands them back and offers to save them in the section "Joystick".
class JoystickSetupWindow : public SectionSetupWindow<JoystickSettings> {
    Q_OBJECT
public:
    // The buttons a list offers at least, whatever the device has.
    static constexpr int ListedButtons = 32;
    // The lights shown at most: the buttons beyond are chosen from the lists.
    static constexpr int ShownLights = 32;

    // What a press after "Drücken" chooses.
    enum class Capture { None, Right, Left, Down, Scan };

    JoystickSetupWindow(JoystickSwitches& switches, InForce inForce, Writer write,
                        QWidget* parent = nullptr);

    [[nodiscard]] JoystickSettings ControlSettings() const override;
    void StartCapture(Capture capture);
    [[nodiscard]] Capture Capturing() const { return m_capture; }
    // The device the window shows the lights of and remembers for "Joystick-Tasten"; -1 for
    // none.
    [[nodiscard]] qint32 ShownDevice() const;

    // Controls
    QLabel* LGeraete;
    QListWidget* LBGeraete;
    QLabel* LKeinJoystick;
    QLabel* LTasten;
    QList<StatusLight*> Lights;
    QComboBox* CBRechts;
    QComboBox* CBLinks;
    QComboBox* CBUnten;
    QPushButton* BtnRechts;
    QPushButton* BtnLinks;
    QPushButton* BtnUnten;
    QCheckBox* CBAutomatik;
    QComboBox* CBAutomatikTaste;
    QPushButton* BtnAutomatik;
    QLabel* LAutomatikGeraet;
    QLabel* LStatus;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const JoystickSettings& settings);

protected:
    void ShowInForce(const JoystickSettings& inForce) override;
    void Confirm(const JoystickSettings& edited) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowDevices();
    void ShowLights();
    void ShowScanDevice();
    void Button(qint32 id, int button, bool down);
    void Unplugged(const JoystickDevice& device);
    static void ListButtons(QComboBox* box, int highest);
    static void ChooseButton(QComboBox* box, int button);
    [[nodiscard]] static int ChosenButton(const QComboBox* box);

    JoystickSwitches& m_switches;
    Capture m_capture = Capture::None;
    // What the settings remember of devices not connected now, so that OK keeps them.
    JoystickSettings m_base;
    QString m_scanName;
    QString m_scanGuid;
};
