#include "ui/setup/tkbsetupform.h"

#include "platform/keyboard/keyboardrepeat.h"
#include "settings/inifile.h"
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

// The file keeps the rates on the desktop's own scales.
static_assert(KeyboardSettings::MinSpeed == 0 &&
              KeyboardSettings::MaxSpeed == KeyboardRepeat::MaxSpeed);
static_assert(KeyboardSettings::MinDelay == 0 &&
              KeyboardSettings::MaxDelay == KeyboardRepeat::MaxDelay);
} // namespace

TKBSetupForm::TKBSetupForm(SettingsPath iniFileName, std::unique_ptr<KeyboardRepeat> repeat,
                           QWidget* parent)
    : SetupWindow(QStringLiteral("KBSetupForm"), QStringLiteral("Tastatur einstellen"), parent)
    , m_iniFileName(std::move(iniFileName))
    , m_repeat(repeat ? std::move(repeat) : CreateKeyboardRepeat()) {
    UseDesignedFont();
    UseButtonFace();

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Wiederholrate (0..31)"),
                       {16, 16});
    SESpeed = MakeSpinEdit(this, QStringLiteral("SESpeed"), {16, 32, 97, 22},
                           KeyboardSettings::MinSpeed, KeyboardSettings::MaxSpeed);
    Label2 =
        MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Verzögerung (0..3)"), {16, 72});
    SEDelay = MakeSpinEdit(this, QStringLiteral("SEDelay"), {16, 88, 97, 22},
                           KeyboardSettings::MinDelay, KeyboardSettings::MaxDelay);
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
    const KeyboardSettings inForce = KeyboardSettings{IniSpeed, IniDelay}.Bounded();
    m_repeat->SetSpeed(inForce.Speed);
    m_repeat->SetDelay(inForce.Delay);
}

void TKBSetupForm::LoadRates() {
    IniFile file(m_iniFileName());
    const KeyboardSettings stored = KeyboardSettings::Read(file);
    IniSpeed = stored.Speed;
    IniDelay = stored.Delay;
    file.Close();
}

KeyboardSettings TKBSetupForm::Rates() const {
    return {SESpeed->value(), SEDelay->value()};
}

void TKBSetupForm::BtnOKClick() {
    // Enter pressed in a box takes what was typed there, bounded, as leaving the box would.
    SESpeed->Commit();
    SEDelay->Commit();
    const KeyboardSettings chosen = Rates();
    m_repeat->SetSpeed(chosen.Speed);
    m_repeat->SetDelay(chosen.Delay);
    emit RatesChosen(chosen);
    // On "Abbrechen" the new rates stay in force, to be tried in the test field.
    if (!AskSaveClose([this] { SaveRates(); }))
        setResult(0);
}

// The rates are taken from the boxes again, as they are when the user says "&Ja".
void TKBSetupForm::SaveRates() {
    IniFile file(m_iniFileName());
    Rates().Write(file);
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
