/*
 * Lays out the controls for the call for help at fixed positions and converts between them and a
 * CallForHelpSettings value. ShowInForce fills the controls and ControlSettings reads them back.
 * The trial button hands the values read to the function given at construction, without putting
 * them into force. Confirm passes the edited values on as a signal, and the functions for reading
 * and writing the stored settings go to the base class.
 */
#include "ui/features/callforhelp/callforhelpsetupform.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QRect DesignedOuter(289, 129, 330, 260);
constexpr int Margin = 16;
constexpr int FieldWidth = 290;
constexpr int SpinLeft = 209;
} // namespace

CallForHelpSetupForm::CallForHelpSetupForm(Probe probe, InForce inForce, Writer write,
                                           QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write),
                         QStringLiteral("CallForHelpSetupForm"),
                         QStringLiteral("Hilferuf einstellen"), parent,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_probe(std::move(probe)) {
    UseDesignedFont();
    UseButtonFace();

    CBEin = MakeCheckBox(this, QStringLiteral("CBEin"),
                         QStringLiteral("Hilferuf durch langes Halten der Auswahltaste"),
                         CheckBoxBounds(Margin, 16, FieldWidth));
    LHaltezeit = MakeLabel(this, QStringLiteral("LHaltezeit"),
                           QStringLiteral("Haltezeit (Sekunden, 1..10)"), {Margin, 51});
    // The limits come from the settings type, while the label above states them as fixed text:
    // change both together. The same goes for the longest duration below.
    SEHaltezeit = MakeSpinBox(this, QStringLiteral("SEHaltezeit"), SpinBoxBounds(SpinLeft, 48),
                              CallForHelpSettings::ShortestHoldSeconds,
                              CallForHelpSettings::LongestHoldSeconds);
    LHaltezeit->setBuddy(SEHaltezeit);
    LText = MakeLabel(this, QStringLiteral("LText"), QStringLiteral("Text"), {Margin, 82});
    EdText = new QLineEdit(this);
    EdText->setObjectName(QStringLiteral("EdText"));
    EdText->setGeometry(Margin, 98, FieldWidth, 22);
    LText->setBuddy(EdText);
    LDauer = MakeLabel(this, QStringLiteral("LDauer"),
                       QStringLiteral("Längste Dauer (Minuten, 1..60)"), {Margin, 135});
    SEDauer = MakeSpinBox(this, QStringLiteral("SEDauer"), SpinBoxBounds(SpinLeft, 132),
                          CallForHelpSettings::ShortestCallMinutes,
                          CallForHelpSettings::LongestCallMinutes);
    LDauer->setBuddy(SEDauer);
    BtnProbe = MakeButton(this, QStringLiteral("BtnProbe"), QStringLiteral("Probe"),
                          ButtonBounds(Margin, 172));
    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           ButtonBounds(Margin, 212));
    // 16 + 290 - 75 = 231, which leaves 75 up to the right edge of the text field at 306.
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"),
                       ButtonBounds(Margin + FieldWidth - 75, 212));
    BtnOK->setDefault(true);

    // The controls are read at the click, so edits not yet confirmed are tried as well. An empty
    // function is skipped, because calling it would throw.
    connect(BtnProbe, &QPushButton::clicked, this, [this] {
        if (m_probe)
            m_probe(ControlSettings());
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &CallForHelpSetupForm::BtnOKClick);

    ApplyDesignedBounds(DesignedOuter);
}

// A spin box shows a number outside its range as the nearest limit, and ControlSettings then
// returns that limit instead of the number passed in.
void CallForHelpSetupForm::ShowInForce(const CallForHelpSettings& inForce) {
    CBEin->setChecked(inForce.On);
    SEHaltezeit->setValue(inForce.HoldSeconds);
    EdText->setText(inForce.Text);
    SEDauer->setValue(inForce.CallMinutes);
}

// An empty text field says the default text, as a file without one does.
CallForHelpSettings CallForHelpSetupForm::ControlSettings() const {
    // Begins with a fresh value, not the one in force: a setting added without a control here
    // would come back with its default.
    CallForHelpSettings settings;
    settings.On = CBEin->isChecked();
    settings.HoldSeconds = SEHaltezeit->value();
    // "  Hilfe  " becomes "Hilfe"; a text of blanks alone becomes empty and so turns into the
    // default below.
    settings.Text = EdText->text().trimmed();
    if (settings.Text.isEmpty())
        settings.Text = CallForHelpSettings::DefaultText;
    settings.CallMinutes = SEDauer->value();
    return settings;
}

// CallForHelpFeature connects this signal to its ApplySettings, which also stops a hold being
// timed when the call for help is turned off.
void CallForHelpSetupForm::Confirm(const CallForHelpSettings& edited) {
    emit SettingsConfirmed(edited);
}
