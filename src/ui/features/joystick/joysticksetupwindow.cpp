/*
 * Shows the connected joysticks with a light for each button, and lets a carer choose buttons from
 * lists or by pressing them. The devices and what is held on them stay in JoystickSwitches, whose
 * signals redraw the window; the window itself keeps the settings it started from, the role
 * waiting for a press and the device of the scan's switch. ShowInForce loads these and
 * ControlSettings puts them together again. Button numbers start at 1 throughout, while lights and
 * list entries are indexed from 0.
 */
#include "ui/features/joystick/joysticksetupwindow.h"

#include "features/joystickswitches.h"
#include "ui/widgets/statuslight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr QRect DesignedOuter(289, 129, 376, 440);
constexpr int Margin = 16;
// The 376 of the outer width less a margin of 16 on either side.
constexpr int FieldWidth = 344;
constexpr int ListLeft = 176;
constexpr int PressLeft = 285;
constexpr int LightsPerRow = 16;
// Sixteen lights of 16 pixels at this step end at 15 * 21 + 16 = 331, within the field width of
// 344.
constexpr int LightStep = 21;

QString ButtonText(int button) {
    return QStringLiteral("Taste %1").arg(button);
}

QString DeviceText(const QString& name) {
    return QStringLiteral("an \u201E%1\u201C").arg(name);
}
} // namespace

JoystickSetupWindow::JoystickSetupWindow(JoystickSwitches& switches, InForce inForce, Writer write,
                                         QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write), QStringLiteral("JoystickSetupForm"),
                         QStringLiteral("Joystick einstellen"), parent,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_switches(switches) {
    UseDesignedFont();
    UseButtonFace();

    LGeraete = MakeLabel(this, QStringLiteral("LGeraete"),
                         QStringLiteral("Angeschlossene Joysticks (der gewählte bedient "
                                        "\u201EJoystick-Tasten\u201C):"),
                         {Margin, 12});
    LBGeraete = new QListWidget(this);
    LBGeraete->setObjectName(QStringLiteral("LBGeraete"));
    LBGeraete->setGeometry(Margin, 28, FieldWidth, 64);
    LKeinJoystick = MakeLabel(this, QStringLiteral("LKeinJoystick"),
                              QStringLiteral("Kein Joystick angeschlossen."), {Margin + 6, 34});

    LTasten =
        MakeLabel(this, QStringLiteral("LTasten"),
                  QStringLiteral("Tasten (leuchten, solange sie gedrückt sind):"), {Margin, 100});
    // All lights are made once and then only shown or hidden by ShowLights, so their number also
    // limits which buttons can be seen lit.
    for (int index = 0; index < ShownLights; ++index) {
        auto* light = new StatusLight(this);
        light->setObjectName(QStringLiteral("Licht%1").arg(index + 1));
        light->setToolTip(ButtonText(index + 1));
        // Index 16, the seventeenth light, starts the second row: column 0 at the margin, top 118
        // + 21 = 139.
        light->setGeometry(Margin + (index % LightsPerRow) * LightStep,
                           118 + (index / LightsPerRow) * LightStep, 16, 16);
        Lights.append(light);
    }

    // One row for each role. The pointers lead to the window's own members, so the loop can fill
    // them.
    const struct {
        const char* name;
        QString caption;
        int top;
        QComboBox** list;
        QPushButton** press;
        Capture capture;
    } roles[] = {
        {"Rechts", QStringLiteral("Rechts (nächstes Feld)"), 166, &CBRechts, &BtnRechts,
         Capture::Right},
        {"Links", QStringLiteral("Links (nächste Zeile)"), 194, &CBLinks, &BtnLinks, Capture::Left},
        {"Unten", QStringLiteral("Unten (Auswahl)"), 222, &CBUnten, &BtnUnten, Capture::Down},
    };
    for (const auto& role : roles) {
        const QString name = QLatin1String(role.name);
        QLabel* label =
            MakeLabel(this, QStringLiteral("L") + name, role.caption, {Margin, role.top + 4});
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("CB") + name);
        list->setGeometry(ListLeft, role.top, 100, 22);
        label->setBuddy(list);
        *role.list = list;
        *role.press = MakeButton(this, QStringLiteral("Btn") + name, QStringLiteral("Drücken"),
                                 ButtonBounds(PressLeft, role.top - 1));
        // Copied for the click handler: role refers to an array that is gone once the constructor
        // returns.
        const Capture capture = role.capture;
        connect(*role.press, &QPushButton::clicked, this,
                [this, capture] { StartCapture(capture); });
    }

    CBAutomatik =
        MakeCheckBox(this, QStringLiteral("CBAutomatik"),
                     QStringLiteral("Joystick-Taste als Taste für \u201EAutomatik (1 Taste)\u201C"),
                     CheckBoxBounds(Margin, 258, FieldWidth));
    CBAutomatikTaste = new QComboBox(this);
    CBAutomatikTaste->setObjectName(QStringLiteral("CBAutomatikTaste"));
    CBAutomatikTaste->setGeometry(ListLeft, 282, 100, 22);
    BtnAutomatik = MakeButton(this, QStringLiteral("BtnAutomatik"), QStringLiteral("Drücken"),
                              ButtonBounds(PressLeft, 281));
    connect(BtnAutomatik, &QPushButton::clicked, this, [this] { StartCapture(Capture::Scan); });
    LAutomatikGeraet = new QLabel(this);
    LAutomatikGeraet->setObjectName(QStringLiteral("LAutomatikGeraet"));
    // Begins at 32 and is 140 wide, so it ends at 172, just short of the button list at 176.
    LAutomatikGeraet->setGeometry(Margin + 16, 286, ListLeft - Margin - 20, 16);
    connect(CBAutomatik, &QCheckBox::toggled, this, [this](bool on) {
        CBAutomatikTaste->setEnabled(on);
        BtnAutomatik->setEnabled(on);
        ShowScanDevice();
    });

    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    LStatus->setWordWrap(true);
    LStatus->setGeometry(Margin, 314, FieldWidth, 52);
    LStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           ButtonBounds(Margin, 376));
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"),
                       ButtonBounds(Margin + FieldWidth - 75, 376));
    BtnOK->setDefault(true);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &JoystickSetupWindow::BtnOKClick);

    connect(LBGeraete, &QListWidget::currentRowChanged, this, [this] {
        ShowLights();
        ShowScanDevice();
    });
    // These connections last as long as the window, not just while it is shown, so the handlers
    // also run when the window is hidden and something else keeps the joysticks in use.
    connect(&m_switches, &JoystickSwitches::DevicesChanged, this,
            &JoystickSetupWindow::ShowDevices);
    connect(&m_switches, &JoystickSwitches::ButtonChanged, this, &JoystickSetupWindow::Button);
    connect(&m_switches, &JoystickSwitches::Unplugged, this, &JoystickSetupWindow::Unplugged);
    connect(&m_switches, &JoystickSwitches::StartFailed, LStatus, &QLabel::setText);

    ApplyDesignedBounds(DesignedOuter);
}

// Asks for the joysticks while the window is visible; hideEvent takes the request back, so the two
// must stay a pair.
void JoystickSetupWindow::showEvent(QShowEvent* event) {
    SectionSetupWindow::showEvent(event);
    m_switches.Want(JoystickSwitches::Need::Window, true);
}

void JoystickSetupWindow::hideEvent(QHideEvent* event) {
    // A capture left waiting would let a later press, made in normal use, change the choice in the
    // hidden window.
    m_capture = Capture::None;
    m_switches.Want(JoystickSwitches::Need::Window, false);
    SectionSetupWindow::hideEvent(event);
}

// Loads the settings into the controls and drops any capture still waiting. The order matters
// further down: the scan's device must be set before its check box, and the device list emptied
// before ShowDevices.
void JoystickSetupWindow::ShowInForce(const JoystickSettings& inForce) {
    m_base = inForce;
    m_capture = Capture::None;
    LStatus->clear();
    // Makes the lists long enough for the buttons in force, even if no connected device has that
    // many: with Right at 20, all three lists reach at least 20.
    const int highest = qMax(inForce.Right, qMax(inForce.Left, inForce.Down));
    for (auto [box, button] : {std::pair{CBRechts, inForce.Right}, std::pair{CBLinks, inForce.Left},
                               std::pair{CBUnten, inForce.Down}}) {
        ListButtons(box, highest);
        ChooseButton(box, button);
    }
    ListButtons(CBAutomatikTaste, inForce.ScanButton);
    // With the switch off, ScanButton is 0, which no list entry stands for, so the first button is
    // offered.
    ChooseButton(CBAutomatikTaste, qMax(1, inForce.ScanButton));
    m_scanName = inForce.ScanDeviceName;
    m_scanGuid = inForce.ScanDeviceGuid;
    // Ticking may run the toggled handler at once, which shows the scan's device; the name and
    // guid have to be in place by then.
    CBAutomatik->setChecked(inForce.ScanButton > 0);
    // Set here as well, since the handler does not run when the tick stays as it was.
    CBAutomatikTaste->setEnabled(CBAutomatik->isChecked());
    BtnAutomatik->setEnabled(CBAutomatik->isChecked());
    // With no row left, ShownDevice gives -1, and ShowDevices picks the device the settings
    // remember instead of the one last clicked.
    LBGeraete->clear();
    ShowDevices();
}

void JoystickSetupWindow::Confirm(const JoystickSettings& edited) {
    emit SettingsConfirmed(edited);
}

// Starts from the settings loaded, so a remembered device stays remembered when none is chosen,
// for example because it is unplugged. OK with nothing connected thus changes the buttons but not
// the device.
JoystickSettings JoystickSetupWindow::ControlSettings() const {
    JoystickSettings settings = m_base;
    if (const JoystickDevice* device = m_switches.Device(ShownDevice())) {
        settings.DeviceName = device->name;
        settings.DeviceGuid = device->guid;
    }
    settings.Right = ChosenButton(CBRechts);
    settings.Left = ChosenButton(CBLinks);
    settings.Down = ChosenButton(CBUnten);
    settings.ScanButton = CBAutomatik->isChecked() ? ChosenButton(CBAutomatikTaste) : 0;
    settings.ScanDeviceName = m_scanName;
    settings.ScanDeviceGuid = m_scanGuid;
    // A switch chosen from the list alone is the chosen device's.
    if (settings.ScanButton > 0 && m_scanName.isEmpty() && m_scanGuid.isEmpty()) {
        // Without a chosen device this is the remembered one, carried over from m_base.
        settings.ScanDeviceName = settings.DeviceName;
        settings.ScanDeviceGuid = settings.DeviceGuid;
    }
    return settings;
}

// A row stands for the device at the same index in the switches' list. No row, or one beyond the
// end of that list, gives -1.
qint32 JoystickSetupWindow::ShownDevice() const {
    const int row = LBGeraete->currentRow();
    const QList<JoystickDevice>& devices = m_switches.Devices();
    return row >= 0 && row < devices.size() ? devices[row].id : -1;
}

// The list follows the devices connected; the one shown stays chosen while it is there, and
// otherwise the one the settings remember is.
void JoystickSetupWindow::ShowDevices() {
    const qint32 shown = ShownDevice();
    const QList<JoystickDevice>& devices = m_switches.Devices();
    // Clearing and refilling would report row changes for a half-built list. The handler's two
    // calls are made once at the end instead.
    QSignalBlocker blocker(LBGeraete);
    LBGeraete->clear();
    int current = -1;
    for (int index = 0; index < devices.size(); ++index) {
        LBGeraete->addItem(devices[index].name);
        if (devices[index].id == shown)
            current = index;
    }
    if (current < 0)
        current = JoystickSwitches::Choose(devices, m_base.DeviceName, m_base.DeviceGuid);
    // Choose gives a negative index when nothing fits, and row -1 leaves no device chosen.
    LBGeraete->setCurrentRow(current);
    blocker.unblock();
    LKeinJoystick->setVisible(devices.isEmpty());
    ShowLights();
    ShowScanDevice();
}

// Draws the lights from the state now, as another device may have buttons held that were pressed
// before it was chosen. Without a device all lights are hidden and dark. It also fits the three
// role lists to the device's buttons.
void JoystickSetupWindow::ShowLights() {
    const qint32 shown = ShownDevice();
    const JoystickDevice* device = m_switches.Device(shown);
    const int buttons = device ? device->buttons : 0;
    for (int index = 0; index < Lights.size(); ++index) {
        Lights[index]->setVisible(index < buttons);
        Lights[index]->SetLit(device && m_switches.IsDown(shown, index + 1));
    }
    const int highest = qMax(buttons, ListedButtons);
    for (QComboBox* box : {CBRechts, CBLinks, CBUnten}) {
        const int chosen = ChosenButton(box);
        // The chosen button counts in the length, since ListButtons can also shorten a list: with
        // 20 chosen, a device of 8 buttons must not turn the choice into a lower one.
        ListButtons(box, qMax(highest, chosen));
        ChooseButton(box, chosen);
    }
}

// Names the device whose button works the scan. Until one has been captured or loaded, that is the
// device chosen in the list, matching what ControlSettings fills in.
void JoystickSetupWindow::ShowScanDevice() {
    if (!CBAutomatik->isChecked()) {
        LAutomatikGeraet->clear();
        return;
    }
    QString name = m_scanName;
    if (name.isEmpty() && m_scanGuid.isEmpty()) {
        if (const JoystickDevice* device = m_switches.Device(ShownDevice()))
            name = device->name;
    }
    LAutomatikGeraet->setText(name.isEmpty() ? QString() : DeviceText(name));
}

void JoystickSetupWindow::StartCapture(Capture capture) {
    // Set before the check for devices, so the capture waits even with none connected: a joystick
    // plugged in afterwards can still give the press. A second click on another role simply
    // replaces the first.
    m_capture = capture;
    if (m_switches.Devices().isEmpty()) {
        LStatus->setText(QStringLiteral("Kein Joystick angeschlossen."));
        return;
    }
    LStatus->setText(capture == Capture::Scan
                         ? QStringLiteral("Bitte die Taste drücken, die in \u201EAutomatik "
                                          "(1 Taste)\u201C wählt (an einem der Joysticks).")
                         : QStringLiteral("Bitte die Taste am gewählten Joystick drücken."));
}

// Follows presses and releases on the lights, then uses a press for the waiting capture. A press
// that does not fit, from a device other than the chosen one for the three roles, leaves the
// capture waiting.
void JoystickSetupWindow::Button(qint32 id, int button, bool down) {
    // Buttons beyond the last light have none to switch but can still be captured below.
    if (id == ShownDevice() && button <= Lights.size())
        Lights[button - 1]->SetLit(down);
    if (!down || m_capture == Capture::None)
        return;
    const JoystickDevice* device = m_switches.Device(id);
    if (!device)
        return;
    QComboBox* box = nullptr;
    switch (m_capture) {
    case Capture::Right:
        box = CBRechts;
        break;
    case Capture::Left:
        box = CBLinks;
        break;
    case Capture::Down:
        box = CBUnten;
        break;
    case Capture::Scan:
        box = CBAutomatikTaste;
        // The scan's switch may sit on any connected joystick, so its device is remembered apart
        // from the chosen one.
        m_scanName = device->name;
        m_scanGuid = device->guid;
        break;
    case Capture::None:
        break;
    }
    // The three roles are the chosen device's buttons; another device's press chooses nothing.
    if (m_capture != Capture::Scan && id != ShownDevice())
        return;
    // Lets the list grow but not shrink: with 40 listed, button 45 makes it 45 and button 3 leaves
    // it at 40.
    ListButtons(box, qMax(button, box->count()));
    ChooseButton(box, button);
    // One press settles it; the release that follows and later presses change only the lights.
    m_capture = Capture::None;
    LStatus->setText(QStringLiteral("%1 gewählt.").arg(ButtonText(button)));
    ShowScanDevice();
}

// Only says so. The device list is redrawn through DevicesChanged, and a waiting capture goes on
// waiting.
void JoystickSetupWindow::Unplugged(const JoystickDevice& device) {
    LStatus->setText(QStringLiteral("\u201E%1\u201C wurde abgezogen.").arg(device.name));
}

// Gives the box the entries 1 to highest, but at least ListedButtons, and keeps the choice. In a
// shortened list a choice beyond the end becomes the last entry, so callers that must keep it
// include it in highest.
void JoystickSetupWindow::ListButtons(QComboBox* box, int highest) {
    const int count = qMax(highest, ListedButtons);
    if (box->count() == count)
        return;
    // Read before clearing, which would lose it; a box still empty gives 1.
    const int chosen = ChosenButton(box);
    QSignalBlocker blocker(box);
    box->clear();
    for (int button = 1; button <= count; ++button)
        box->addItem(ButtonText(button));
    ChooseButton(box, chosen);
}

// Needs a filled box. A number outside the list goes to the nearest entry: 0 chooses the first,
// and 50 in a list of 40 the fortieth, at index 39.
void JoystickSetupWindow::ChooseButton(QComboBox* box, int button) {
    box->setCurrentIndex(qBound(1, button, box->count()) - 1);
}

int JoystickSetupWindow::ChosenButton(const QComboBox* box) {
    // An empty box has index -1, which would give 0, the value for a scan switch turned off; the
    // lower limit makes it 1.
    return qMax(1, box->currentIndex() + 1);
}
