#include "ui/setup/trs232form.h"

#include "features/serialswitches.h"
#include "platform/desktop/wincolors.h"
#include "settings/inifile.h"
#include "settings/serialsettings.h"
#include "ui/setup/statuslightcontroller.h"
#include "ui/widgets/boundedspinedit.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/statuslight.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int DesignedLeft = 210;
constexpr int DesignedTop = 113;
constexpr int DesignedWidth = 230;
constexpr int DesignedHeight = 395;
QLabel* NewPanel(QWidget* parent, const QString& name, const QString& caption, QRect bounds) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setGeometry(bounds);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

void SetPanelColor(QLabel* panel, WinColor color) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(palette);
    panel->setProperty("winColor", QVariant::fromValue<quint32>(color));
}

} // namespace

TRS232Form::TRS232Form(SerialSwitches& switches, SettingsPath iniFileName, QWidget* parent)
    : SetupWindow(QStringLiteral("RS232Form"), QStringLiteral("RS232-Setup"), parent)
    , CPort(&switches.Port())
    , m_switches(switches)
    , m_iniFileName(std::move(iniFileName)) {
    UseDesignedFont();
    ApplyDesignedBounds(QRect(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight));
    CreateControls();
    FormCreate();
}

TRS232Form::~TRS232Form() {
    // The session outlives the window: nothing of it may still reach the controls.
    disconnect(&m_switches, nullptr, this, nullptr);
    delete StatusCtrl;
    StatusCtrl = nullptr;
}

void TRS232Form::CreateControls() {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 201, 113);

    RBCom1 = new QRadioButton(QStringLiteral("Com1"), GroupBox1);
    RBCom2 = new QRadioButton(QStringLiteral("Com2"), GroupBox1);
    RBCom3 = new QRadioButton(QStringLiteral("Com3"), GroupBox1);
    RBCom4 = new QRadioButton(QStringLiteral("Com4"), GroupBox1);
    int tag = 1;
    for (QRadioButton* button : {RBCom1, RBCom2, RBCom3, RBCom4}) {
        button->setObjectName(QStringLiteral("RBCom%1").arg(tag));
        button->setGeometry(16, 16 + 24 * (tag - 1), 57, 17);
        button->setProperty("tag", tag);
        connect(button, &QRadioButton::clicked, this, [this, button] { RBCom1Click(button); });
        ++tag;
    }

    Label3 =
        MakeLabel(GroupBox1, QStringLiteral("Label3"), QStringLiteral("Delay (ms)"), {111, 14});
    SEPrellen =
        new BoundedSpinEdit(SerialSettings::ShortestDelay, SerialSettings::LongestDelay, GroupBox1);
    SEPrellen->setObjectName(QStringLiteral("SEPrellen"));
    SEPrellen->setGeometry(112, 30, 49, 22);
    // The delay in force is always the one shown, also while it is typed and before a save.
    connect(SEPrellen, &BoundedSpinEdit::ValueShown, this,
            [this](int milliseconds) { m_switches.SetDelay(milliseconds); });
    SEPrellen->SetValue(SerialSettings::DefaultDelay);
    m_switches.SetDelay(SEPrellen->Value());

    Label4 = MakeLabel(GroupBox1, QStringLiteral("Label4"), QStringLiteral("DSR"), {92, 64});
    Label2 = MakeLabel(GroupBox1, QStringLiteral("Label2"), QStringLiteral("DCD"), {124, 64});
    Label1 = MakeLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("CTS"), {156, 64});
    ApdStatusLight3 = new StatusLight(GroupBox1);
    ApdStatusLight2 = new StatusLight(GroupBox1);
    ApdStatusLight1 = new StatusLight(GroupBox1);
    ApdStatusLight3->setObjectName(QStringLiteral("ApdStatusLight3"));
    ApdStatusLight2->setObjectName(QStringLiteral("ApdStatusLight2"));
    ApdStatusLight1->setObjectName(QStringLiteral("ApdStatusLight1"));
    ApdStatusLight3->setGeometry(96, 80, 13, 13);
    ApdStatusLight2->setGeometry(128, 80, 13, 13);
    ApdStatusLight1->setGeometry(160, 80, 13, 13);

    Panel3 = NewPanel(this, QStringLiteral("Panel3"), QStringLiteral("Links"), {8, 136, 57, 33});
    Panel1 = NewPanel(this, QStringLiteral("Panel1"), QStringLiteral("Rechts"), {152, 136, 57, 33});
    Panel2 = NewPanel(this, QStringLiteral("Panel2"), QStringLiteral("Unten"), {80, 176, 57, 33});
    for (QLabel* panel : {Panel1, Panel2, Panel3})
        SetPanelColor(panel, clBtnFace);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 224, 201, 89);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), {136, 328, 75, 25});
    BtnOK->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

    StatusCtrl =
        new StatusLightController(*CPort, ApdStatusLight1, ApdStatusLight3, ApdStatusLight2, this);

    // The lights' trigger is added after the switch trigger, so the switches hear of a change
    // first: a re-arm in the wake of the lights' notification cannot hide it from them.
    connect(&m_switches, &SerialSwitches::Armed, this, [this] { StatusCtrl->SetMonitoring(true); });
    connect(&m_switches, &SerialSwitches::Switched, this, &TRS232Form::ShowSwitch);
    connect(&m_switches, &SerialSwitches::Message, this, &TRS232Form::AddMessage);
}

// Devices named in the settings file replace the system's order for their port.
void TRS232Form::ReadDevices() {
    const SerialSettings stored = SerialSettings::Read(IniFile(m_iniFileName()));
    m_switches.UseDevices(stored.Devices);
    for (qint32 n = 1; n <= SerialSettings::PortCount; ++n) {
        const QString shown = CPort->DeviceName(n);
        PortButtons[size_t(n)]->setToolTip(shown.isEmpty() ? QStringLiteral("kein Gerät") : shown);
    }
}

void TRS232Form::FormCreate() {
    Memo1->clear();
    PortButtons = {nullptr, RBCom1, RBCom2, RBCom3, RBCom4};
    HighestPort = 0;
    ReadDevices();

    HighestPort = m_switches.Probe();
    for (qint32 n = 1; n <= SerialSettings::PortCount; ++n) {
        const SerialSwitches::PortProbe& probed = m_switches.Probed(n);
        PortButtons[size_t(n)]->setEnabled(probed.opens);
        if (!probed.refusal.isEmpty())
            PortButtons[size_t(n)]->setToolTip(probed.refusal);
    }
    if (HighestPort <= 0)
        return;

    LoadPort();
    if (Port > HighestPort) {
        ShowPlainMessage(
            this, QStringLiteral("COM%1 nicht verfügbar.\rRS232-Setup erneut ausführen").arg(Port));
        Port = 1;
    }
    // A number below 1 cannot name a radio button; it is taken as the first port.
    if (Port < 1)
        Port = 1;
    RBCom1Click(nullptr);
}

void TRS232Form::LoadPort() {
    IniFile ini(m_iniFileName());
    const SerialSettings stored = SerialSettings::Read(ini);
    Port = stored.Port;
    SEPrellen->SetValue(stored.Prellzeit);
    ini.Close();
}

void TRS232Form::SavePort() {
    WritePort();
    ConfirmSaved();
}

void TRS232Form::WritePort() {
    SerialSettings chosen = m_switches.Settings();
    chosen.Port = Port;
    chosen.Prellzeit = SEPrellen->Value();
    IniFile ini(m_iniFileName());
    chosen.Write(ini);
    ini.Close();
    // Confirmed: these are the settings in force (the delay was so already as it was typed).
    m_switches.UseSettings(chosen);
}

void TRS232Form::RBCom1Click(QRadioButton* sender) {
    try {
        if (sender) {
            const qint32 chosen = sender->property("tag").toInt();
            // Choosing the checked port again only retries one that is not open (a failed
            // opening, an adapter pulled and plugged in again).
            if (chosen == Port && m_switches.IsOpen())
                return;
            Port = chosen;
            // The user's choice looks at the system afresh: an adapter may have been plugged
            // in (or in again) since the list was made at start.
            m_switches.RescanDevices();
        } else if (Port >= 1 && Port <= SerialSettings::PortCount) {
            // Checked without running this handler: clicked() is not emitted by setChecked().
            PortButtons[size_t(Port)]->setChecked(true);
        }
    } catch (const std::exception&) {
        return;
    }
    m_switches.Select(Port);
    TriggerHandle = m_switches.TriggerHandle();
}

void TRS232Form::CPortTriggerStatus(QObject*, quint16 handle) {
    m_switches.TriggerStatus(handle);
}

// The panels show the last report of each switch; a chord lights the two of its switches.
void TRS232Form::ShowSwitch(SwitchKind kind, bool pressed) {
    const WinColor color = pressed ? clRed : clBtnFace;
    switch (kind) {
    case SwitchKind::Cts:
        SetPanelColor(Panel1, color);
        break;
    case SwitchKind::Dcd:
        SetPanelColor(Panel2, color);
        break;
    case SwitchKind::Dsr:
        SetPanelColor(Panel3, color);
        break;
    case SwitchKind::CtsAndDsr:
        SetPanelColor(Panel1, clGreen);
        SetPanelColor(Panel3, clGreen);
        break;
    }
}

void TRS232Form::AddMessage(const QString& line) {
    Memo1->appendPlainText(line);
}

void TRS232Form::BtnOKClick() {
    AskSaveClose([this] { WritePort(); });
}
