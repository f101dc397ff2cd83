#include "ui/setup/tkbsetupform.h"

#include "platform/keyboard/keyboardrepeat.h"
#include "settings/inifile.h"
#include "ui/mainwindow/tform1.h"
#include "ui/widgets/spinedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int DesignedLeft = 289;
constexpr int DesignedTop = 129;
constexpr int DesignedWidth = 247;
constexpr int DesignedHeight = 271;
constexpr int TestFieldLimit = 30;

const QString Section = QStringLiteral("Keyboard");
const QString SpeedKey = QStringLiteral("Speed");
const QString DelayKey = QStringLiteral("Delay");
constexpr qint32 DefaultSpeed = 8;
constexpr qint32 DefaultDelay = 1;
} // namespace

TKBSetupForm::TKBSetupForm(const TForm1& form1, std::unique_ptr<KeyboardRepeat> repeat,
                           QWidget* parent)
    : SetupWindow(QStringLiteral("KBSetupForm"), QStringLiteral("Tastatur einstellen"), parent)
    , m_form1(form1)
    , m_repeat(repeat ? std::move(repeat) : CreateKeyboardRepeat()) {
    UseDesignedFont();
    UseButtonFace();

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Wiederholrate (0..31)"),
                       {16, 16});
    SESpeed = MakeSpinEdit(this, QStringLiteral("SESpeed"), {16, 32, 97, 22}, 0,
                           KeyboardRepeat::MaxSpeed);
    Label2 =
        MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Verzögerung (0..3)"), {16, 72});
    SEDelay = MakeSpinEdit(this, QStringLiteral("SEDelay"), {16, 88, 97, 22}, 0,
                           KeyboardRepeat::MaxDelay);
    LETestLabel = MakeLabel(this, QStringLiteral("LETestLabel"),
                            QStringLiteral("Testfeld (beliebige Taste drücken)"), {16, 128});
    LETest = new QLineEdit(this);
    LETest->setObjectName(QStringLiteral("LETest"));
    LETest->setReadOnly(true);
    LETest->setGeometry(16, 144, 209, 21);
    LETestLabel->setBuddy(LETest);
    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           {16, 200, 75, 25});
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), {152, 200, 75, 25});
    BtnOK->setDefault(true);
    setTabOrder(SESpeed, SEDelay);
    setTabOrder(SEDelay, LETest);
    setTabOrder(LETest, BtnCancel);
    setTabOrder(BtnCancel, BtnOK);

    LNoRates = new QLabel(QStringLiteral("Wiederholrate und Verzögerung können auf dieser "
                                         "Oberfläche nicht eingestellt werden. Bitte in den "
                                         "Einstellungen der Arbeitsumgebung ändern."),
                          this);
    LNoRates->setObjectName(QStringLiteral("LNoRates"));
    LNoRates->setWordWrap(true);
    LNoRates->setGeometry(16, 236, 209, LNoRates->heightForWidth(209));
    LNoRates->setVisible(!m_repeat->CanSetRates());

    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        setResult(QDialog::Accepted);
        BtnOKClick();
    });

    // The note, where shown, gets room below the buttons.
    const int noteRoom = m_repeat->CanSetRates() ? 0 : LNoRates->height() + 8;
    ApplyDesignedBounds(QRect(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight + noteRoom));
    // Key preview: this window sees key presses before whichever of its controls they go to.
    qApp->installEventFilter(this);

    FormCreate();
}

TKBSetupForm::~TKBSetupForm() {
    qApp->removeEventFilter(this);
}

void TKBSetupForm::FormCreate() {
    // Noted in the platform's own units too, so that exactly these come back at the end.
    m_repeat->NoteRates();
    OrigSpeed = quint32(m_repeat->Speed());
    OrigDelay = quint32(m_repeat->Delay());
    LoadRates();
    // A hand-edited file may hold anything; the desktop gets the nearest rate it can take.
    m_repeat->SetSpeed(std::clamp(IniSpeed, 0, KeyboardRepeat::MaxSpeed));
    m_repeat->SetDelay(std::clamp(IniDelay, 0, KeyboardRepeat::MaxDelay));
}

void TKBSetupForm::LoadRates() {
    IniFile file(m_form1.IniFileName());
    IniSpeed = file.ReadInteger(Section, SpeedKey, DefaultSpeed);
    IniDelay = file.ReadInteger(Section, DelayKey, DefaultDelay);
    file.Close();
}

void TKBSetupForm::BtnOKClick() {
    // Enter pressed in a box takes what was typed there, bounded, as leaving the box would.
    SESpeed->Commit();
    SEDelay->Commit();
    m_repeat->SetSpeed(SESpeed->value());
    m_repeat->SetDelay(SEDelay->value());
    // On "Abbrechen" the new rates stay in force, to be tried in the test field.
    if (!AskSaveClose([this] { SaveRates(); }))
        setResult(0);
}

void TKBSetupForm::SaveRates() {
    IniFile file(m_form1.IniFileName());
    file.WriteInteger(Section, SpeedKey, SESpeed->value());
    file.WriteInteger(Section, DelayKey, SEDelay->value());
    file.Close();
}

void TKBSetupForm::FormKeyDown() {
    if (LETest->text().size() > TestFieldLimit)
        LETest->clear();
    LETest->setText(LETest->text() + QLatin1Char('>'));
}

void TKBSetupForm::RestoreRates() {
    m_repeat->RestoreNotedRates();
}

bool TKBSetupForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    // A key the focused control leaves travels on to its parents: count it once.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this && widget != focus)
        return false;
    return PreviewKey(static_cast<QKeyEvent*>(event));
}

bool TKBSetupForm::PreviewKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false; // they move the focus or press a button, and are no test keys
    default:
        break;
    }
    FormKeyDown();
    // The key itself goes no further; a character typed into a spin box still arrives there.
    const QString text = event->text();
    const bool typesCharacter = text.size() == 1 && event->key() != Qt::Key_Escape &&
                                event->key() != Qt::Key_Delete &&
                                (text.front().isPrint() || text.front().unicode() < 0x20);
    const bool intoSpinBox =
        QApplication::focusWidget() == SESpeed || QApplication::focusWidget() == SEDelay;
    return !(typesCharacter && intoSpinBox);
}
