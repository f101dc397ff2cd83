#pragma once

#include "settings/predictionsettings.h"
#include "ui/setup/sectionsetupwindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class WordPrediction;

// The word prediction setup: on or off, how many words the row shows, where the row stands,
// how many likely letters the row under it shows, learning the user's own words, forgetting what
// was learned, and what the base data is. Each showing edits a copy of the settings in force; OK
// hands the edited settings back to be put into force and offers to save them in the section
// "Vorhersage".
class TPredictionSetupForm : public SectionSetupWindow<PredictionSettings> {
    Q_OBJECT
public:
    static const QString ForgetQuestion;

    TPredictionSetupForm(WordPrediction& prediction, InForce inForce, Writer write,
                         QWidget* parent = nullptr);

    void BtnLoeschenClick();
    [[nodiscard]] PredictionSettings ControlSettings() const override;

    // Controls
    QCheckBox* CBEin;
    QLabel* LAnzahl;
    QSpinBox* SEAnzahl;
    QLabel* LZeile;
    QSpinBox* SEZeile;
    // "Buchstabenzeile": letters in the row under the prediction row, 0 for none.
    QLabel* LBuchstaben;
    QSpinBox* SEBuchstaben;
    QCheckBox* CBLernen;
    QPushButton* BtnLoeschen;
    QLabel* LGrunddaten;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const PredictionSettings& settings);

protected:
    void ShowInForce(const PredictionSettings& inForce) override;
    void Confirm(const PredictionSettings& edited) override;

private:
    void ShowSettings(const PredictionSettings& settings);
    void ShowBaseDescription();
    void UpdateEnabled();

    WordPrediction& m_prediction;
};
