/*
 * Builds the word prediction setup window and carries values between a PredictionSettings and the
 * controls. ShowInForce fills the controls and ControlSettings reads them back into a fresh value.
 * Confirm passes the edited settings on as a signal, so edits in the controls change nothing by
 * themselves. Deleting the learned words is the exception: it goes straight to the WordPrediction
 * object, which the window only refers to and which must outlive it.
 */
#include "ui/setup/tpredictionsetupform.h"

#include "features/wordprediction.h"
#include "ui/widgets/messageboxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QRect DesignedOuter(289, 129, 330, 330);
constexpr int Margin = 16;
constexpr int FieldWidth = 290;
constexpr int SpinLeft = 209;

QRect CheckBounds(int top) {
    return SetupWindow::CheckBoxBounds(Margin, top, FieldWidth);
}

QRect SpinBounds(int top) {
    return SetupWindow::SpinBoxBounds(SpinLeft, top);
}
} // namespace

const QString TPredictionSetupForm::ForgetQuestion =
    QStringLiteral("Alle gelernten Wörter löschen?");

// CustomizeWindowHint switches off the default title bar hints, so the window asks for just the
// ones listed: title, system menu and close button. The controls are created in the order in which
// Tab visits them, as no tab order is set explicitly.
TPredictionSetupForm::TPredictionSetupForm(WordPrediction& prediction, InForce inForce,
                                           Writer write, QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write),
                         QStringLiteral("PredictionSetupForm"),
                         QStringLiteral("Vorhersage einstellen"), parent,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_prediction(prediction) {
    UseDesignedFont();
    UseButtonFace();

    CBEin = MakeCheckBox(this, QStringLiteral("CBEin"),
                         QStringLiteral("Wortvorhersage auf der Tafel"), CheckBounds(16));
    // The rows step by 30 pixels (44, 74, 104, 134), and each label sits 3 below the top of its
    // spin box.
    LAnzahl = MakeLabel(this, QStringLiteral("LAnzahl"),
                        QStringLiteral("Vorschläge in der Zeile (1..8)"), {2 * Margin, 47});
    // The captions repeat the limits as plain text, so a change to a limit constant needs its
    // caption changed too.
    SEAnzahl = MakeSpinBox(this, QStringLiteral("SEAnzahl"), SpinBounds(44),
                           PredictionSettings::FewestWords, PredictionSettings::MostWords);
    LAnzahl->setBuddy(SEAnzahl);
    LZeile = MakeLabel(this, QStringLiteral("LZeile"),
                       QStringLiteral("Zeile (1 = unter der Steuerzeile)"), {2 * Margin, 77});
    SEZeile = MakeSpinBox(this, QStringLiteral("SEZeile"), SpinBounds(74),
                          PredictionSettings::FirstRow, PredictionSettings::LastRow);
    LZeile->setBuddy(SEZeile);
    LBuchstaben = MakeLabel(this, QStringLiteral("LBuchstaben"),
                            QStringLiteral("Buchstabenzeile (0..8)"), {2 * Margin, 107});
    SEBuchstaben = MakeSpinBox(this, QStringLiteral("SEBuchstaben"), SpinBounds(104), 0,
                               PredictionSettings::MostLetters);
    LBuchstaben->setBuddy(SEBuchstaben);
    CBLernen = MakeCheckBox(this, QStringLiteral("CBLernen"),
                            QStringLiteral("Eigene Wörter lernen"), CheckBounds(134));
    BtnLoeschen =
        MakeButton(this, QStringLiteral("BtnLoeschen"), QStringLiteral("Gelerntes löschen"),
                   ButtonBounds(2 * Margin, 158, 130));

    LGrunddaten = new QLabel(this);
    LGrunddaten->setObjectName(QStringLiteral("LGrunddaten"));
    LGrunddaten->setWordWrap(true);
    LGrunddaten->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for five lines: the description of the base data and its sources.
    LGrunddaten->setGeometry(Margin, 194, FieldWidth, 84);

    // The description ends at 194 + 84 = 278, just above this row at 282. A longer text is cut
    // off, because the label's height is fixed.
    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           ButtonBounds(Margin, 282));
    // The left edge is 16 + 290 - 75 = 231, so a button 75 wide ends at 306, flush with the
    // fields.
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"),
                       ButtonBounds(Margin + FieldWidth - 75, 282));
    BtnOK->setDefault(true);

    connect(CBEin, &QCheckBox::toggled, this, &TPredictionSetupForm::UpdateEnabled);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TPredictionSetupForm::BtnLoeschenClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TPredictionSetupForm::BtnOKClick);
    // The base data may finish loading while the window is open. A hidden window needs no update,
    // since ShowInForce sets the text again.
    connect(&m_prediction, &WordPrediction::BaseDataLoaded, this, [this] {
        if (isVisible())
            ShowBaseDescription();
    });

    ApplyDesignedBounds(DesignedOuter);
}

void TPredictionSetupForm::ShowInForce(const PredictionSettings& inForce) {
    ShowSettings(inForce);
    ShowBaseDescription();
}

void TPredictionSetupForm::ShowSettings(const PredictionSettings& settings) {
    CBEin->setChecked(settings.Enabled);
    // A spin box pulls a value outside its range to the nearest limit, so ControlSettings can
    // return a different number from the one passed in here.
    SEAnzahl->setValue(settings.Count);
    SEZeile->setValue(settings.Row);
    SEBuchstaben->setValue(settings.Letters);
    CBLernen->setChecked(settings.Learn);
    // Needed besides the toggled connection: setChecked emits only on a change, so a box that was
    // already unchecked would leave the details enabled.
    UpdateEnabled();
}

void TPredictionSetupForm::ShowBaseDescription() {
    LGrunddaten->setText(QStringLiteral("Grunddaten: ") + m_prediction.BaseDescription());
}

// Without prediction its details are greyed out, their values kept. What was learned can be
// forgotten either way: it lies in its file whether prediction is on or not.
void TPredictionSetupForm::UpdateEnabled() {
    const bool on = CBEin->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{LAnzahl, SEAnzahl, LZeile, SEZeile,
                                                            LBuchstaben, SEBuchstaben, CBLernen})
        control->setEnabled(on);
}

// Greyed controls are read as well, so switching prediction off keeps the other choices. A setting
// without a control here would come back with its default value.
PredictionSettings TPredictionSetupForm::ControlSettings() const {
    PredictionSettings settings;
    settings.Enabled = CBEin->isChecked();
    settings.Count = SEAnzahl->value();
    settings.Row = SEZeile->value();
    settings.Letters = SEBuchstaben->value();
    settings.Learn = CBLernen->isChecked();
    return settings;
}

// Forgetting cannot be undone, so it is asked first; it happens at once, not with OK.
void TPredictionSetupForm::BtnLoeschenClick() {
    if (AskYesNo(this, ForgetQuestion))
        m_prediction.ForgetLearned();
}

void TPredictionSetupForm::Confirm(const PredictionSettings& edited) {
    // Directly connected receivers have finished when emit returns; a queued one would run later.
    emit SettingsConfirmed(edited);
}
