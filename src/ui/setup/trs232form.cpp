#include "ui/setup/trs232form.h"

#include "platform/desktop/wincolors.h"
#include "settings/inifile.h"
#include "ui/setup/statuslightcontroller.h"
#include "ui/widgets/boundedspinedit.h"
#include "ui/widgets/messageboxes.h"
#include "ui/widgets/minimizeguard.h"
#include "ui/widgets/outerbounds.h"
#include "ui/widgets/statuslight.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

namespace {
constexpr int DesignedLeft = 210;
constexpr int DesignedTop = 113;
constexpr int DesignedWidth = 230;
constexpr int DesignedHeight = 395;
constexpr quint8 SwitchLines = MsCts | MsDsr | MsDcd;
constexpr int DefaultDelay = 50;

const QString Section = QStringLiteral("RS232");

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

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption, QPoint at) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

void SetPanelColor(QLabel* panel, WinColor color) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(palette);
    panel->setProperty("winColor", QVariant::fromValue<quint32>(color));
}

} // namespace

TRS232Form::TRS232Form(std::unique_ptr<ComPort> port, SettingsPath iniFileName,
                       SwitchSink switchEvent, QWidget* parent)
    : QDialog(parent)
    , CPort(std::move(port))
    , m_iniFileName(std::move(iniFileName))
    , m_switchEvent(std::move(switchEvent))
    , m_debounceWait([](int milliseconds) { QThread::msleep(ulong(milliseconds)); }) {
    setObjectName(QStringLiteral("RS232Form"));
    new MinimizeGuard(this);
    setWindowTitle(QStringLiteral("RS232-Setup"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    ApplyDesignedBounds();
    CreateControls();
    FormCreate();
}

TRS232Form::~TRS232Form() {
    // The controller listens to the port: it goes first, and the port closes while both live.
    CPort->SetOnTriggerStatus(nullptr);
    delete StatusCtrl;
    StatusCtrl = nullptr;
    CPort->Close();
}

void TRS232Form::ApplyDesignedBounds() {
    auto* bounds = new OuterBounds(this);
    bounds->Set(QRect(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight));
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

    Label3 = NewLabel(GroupBox1, QStringLiteral("Label3"), QStringLiteral("Delay (ms)"), {111, 14});
    SEPrellen = new BoundedSpinEdit(1, 500, GroupBox1);
    SEPrellen->setObjectName(QStringLiteral("SEPrellen"));
    SEPrellen->setGeometry(112, 30, 49, 22);
    SEPrellen->SetValue(DefaultDelay);

    Label4 = NewLabel(GroupBox1, QStringLiteral("Label4"), QStringLiteral("DSR"), {92, 64});
    Label2 = NewLabel(GroupBox1, QStringLiteral("Label2"), QStringLiteral("DCD"), {124, 64});
    Label1 = NewLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("CTS"), {156, 64});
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

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setGeometry(136, 328, 75, 25);
    BtnOK->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });

    StatusCtrl =
        new StatusLightController(*CPort, ApdStatusLight1, ApdStatusLight3, ApdStatusLight2, this);
    CPort->SetOnTriggerStatus(
        [this](QObject* sender, quint16 handle) { CPortTriggerStatus(sender, handle); });
}

void TRS232Form::SetDebounceWait(std::function<void(int)> wait) {
    m_debounceWait = std::move(wait);
}

// Devices named in the settings file replace the system's order for their port; the
// program never writes these keys.
void TRS232Form::ReadDevices() {
    IniFile ini(m_iniFileName());
    for (qint32 n = 1; n <= 4; ++n) {
        const QString device =
            ini.ReadString(Section, QStringLiteral("COM%1").arg(n), QString()).trimmed();
        if (!device.isEmpty())
            CPort->SetDevice(n, device);
        const QString shown = CPort->DeviceName(n);
        PortButtons[size_t(n)]->setToolTip(shown.isEmpty() ? QStringLiteral("kein Gerät") : shown);
    }
}

void TRS232Form::FormCreate() {
    Memo1->clear();
    PortButtons = {nullptr, RBCom1, RBCom2, RBCom3, RBCom4};
    HighestPort = 0;
    ReadDevices();

    for (qint32 n = 1; n <= 4; ++n) {
        try {
            CPort->SetComNumber(n);
            CPort->Open();
            CPort->Close();
            PortButtons[size_t(n)]->setEnabled(true);
            HighestPort = n;
        } catch (const ComPortError& error) {
            PortButtons[size_t(n)]->setEnabled(false);
            // A port the user may not open looks absent unless it is said why.
            if (error.Failure() == ComPortFailure::Permission) {
                AddMessage(QStringLiteral("COM%1: ").arg(n) + error.Message());
                PortButtons[size_t(n)]->setToolTip(error.Message());
            }
        } catch (const std::exception&) {
            PortButtons[size_t(n)]->setEnabled(false);
        }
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
    Port = ini.ReadInteger(Section, QStringLiteral("Port"), 1);
    SEPrellen->SetValue(ini.ReadInteger(Section, QStringLiteral("Prellzeit"), DefaultDelay));
    ini.Close();
}

void TRS232Form::SavePort() {
    IniFile ini(m_iniFileName());
    ini.WriteInteger(Section, QStringLiteral("Port"), Port);
    ini.WriteInteger(Section, QStringLiteral("Prellzeit"), SEPrellen->Value());
    ini.Close();
    ShowPlainMessage(this, QStringLiteral("Einstellungen gespeichert."));
}

void TRS232Form::RBCom1Click(QRadioButton* sender) {
    try {
        if (sender) {
            const qint32 chosen = sender->property("tag").toInt();
            // Choosing the checked port again only retries one that is not open (a failed
            // opening, an adapter pulled and plugged in again).
            if (chosen == Port && CPort->IsOpen())
                return;
            Port = chosen;
            // The user's choice looks at the system afresh: an adapter may have been plugged
            // in (or in again) since the list was made at start.
            CPort->RescanDevices();
        } else if (Port >= 1 && Port <= 4) {
            // Checked without running this handler: clicked() is not emitted by setChecked().
            PortButtons[size_t(Port)]->setChecked(true);
        }
        CPort->Close();
        CPort->SetComNumber(Port);
        CPort->Open();
        TriggerHandle = CPort->AddStatusTrigger();
        CPort->SetStatusTrigger(TriggerHandle, SwitchLines, true);
        StatusCtrl->SetMonitoring(true);
        CPort->SetRTS(true);
        if (CPort->CtsAlwaysOn(Port))
            AddMessage(QStringLiteral("COM%1 (%2) meldet CTS immer als an: ein Taster an CTS "
                                      "(„Rechts“) kann hier nicht funktionieren.")
                           .arg(Port)
                           .arg(CPort->DeviceName(Port)));
    } catch (const std::exception&) {
        // A port that does not open leaves the switches silent; the user sees the dark lights.
    }
}

void TRS232Form::CPortTriggerStatus(QObject*, quint16 handle) {
    // Re-armed on every notification, also when the work below fails: otherwise the switches
    // would stay silent for the rest of the run.
    struct Rearm {
        TRS232Form* form;
        ~Rearm() { form->CPort->SetStatusTrigger(form->TriggerHandle, SwitchLines, true); }
    } rearm{this};
    if (handle != TriggerHandle)
        return;

    m_debounceWait(SEPrellen->Value());
    ComPort& port = *CPort;
    if (port.CTS() && port.DSR()) {
        if (port.CTS() && port.DSR()) {
            SetPanelColor(Panel1, clGreen);
            SetPanelColor(Panel3, clGreen);
            m_switchEvent(4, true);
        } else {
            AddMessage(QStringLiteral("Prellen CTS"));
        }
        return;
    }
    struct Switch {
        bool (ComPort::*read)();
        QLabel* panel;
        qint32 kind;
        const char* name;
    };
    const Switch switches[] = {{&ComPort::CTS, Panel1, 1, "CTS"},
                               {&ComPort::DCD, Panel2, 2, "DCD"},
                               {&ComPort::DSR, Panel3, 3, "DSR"}};
    for (const Switch& line : switches) {
        if (!(port.*line.read)())
            Report(line.kind, false, line.panel, clBtnFace);
        else if ((port.*line.read)())
            Report(line.kind, true, line.panel, clRed);
        else
            AddMessage(QStringLiteral("Prellen ") + QLatin1String(line.name));
    }
}

void TRS232Form::Report(qint32 kind, bool pressed, QLabel* panel, quint32 color) {
    SetPanelColor(panel, color);
    m_switchEvent(kind, pressed);
}

void TRS232Form::AddMessage(const QString& line) {
    Memo1->appendPlainText(line);
}

void TRS232Form::BtnOKClick() {
    SaveSetupAndClose(this, [this] { SavePort(); });
}
