#pragma once

#include "settings/sentencesettings.h"
#include "ui/setup/sectionsetupwindow.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class Sentences;

// The setup of saved sentences, the history and taking the text elsewhere: the list of
// sentences with its editing buttons, the row of sentences on the board (on or off, how many
// boxes, where it stands), the control row's extra items and keeping the history in a file.
// Each showing edits a copy of the settings in force and of the list; OK hands the settings
// back to be put into force and puts the list into force through the saved sentences (it has a
// file of its own, so it is kept whatever the answer to the question whether to save the
// settings in the section "Sätze"), and "Abbrechen" drops every edit.
class TSentenceSetupForm : public SectionSetupWindow<SentenceSettings> {
    Q_OBJECT
public:
    // Why sending cannot work here, empty when it can (asked at each showing).
    using SendingUnavailable = std::function<QString()>;

    TSentenceSetupForm(Sentences& sentences, SendingUnavailable sendingUnavailable, InForce inForce,
                       Writer write, QWidget* parent = nullptr);

    // The settings and the list as the controls show them.
    [[nodiscard]] SentenceSettings ControlSettings() const override;
    [[nodiscard]] QStringList ListedSentences() const;

    void BtnNeuClick();
    void BtnAendernClick();
    void BtnHochClick();
    void BtnRunterClick();
    void BtnEntfernenClick();

    // Controls
    QListWidget* LBSaetze;
    QLineEdit* EdSatz;
    QPushButton* BtnNeu;
    QPushButton* BtnAendern;
    QPushButton* BtnHoch;
    QPushButton* BtnRunter;
    QPushButton* BtnEntfernen;
    QLabel* LDatei;
    QCheckBox* CBEin;
    QLabel* LAnzahl;
    QSpinBox* SEAnzahl;
    QLabel* LZeile;
    QSpinBox* SEZeile;
    QCheckBox* CBMerken;
    QCheckBox* CBNochmal;
    QCheckBox* CBKopieren;
    QCheckBox* CBSenden;
    QLabel* LSendenGrund;
    QCheckBox* CBVerlauf;
    QCheckBox* CBMenue;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

signals:
    // OK: the edited settings are to be put into force, before the question whether to save.
    void SettingsConfirmed(const SentenceSettings& settings);

protected:
    void ShowInForce(const SentenceSettings& inForce) override;
    // Also puts the list into force, when it was edited.
    void Confirm(const SentenceSettings& edited) override;

private:
    void ShowSettings(const SentenceSettings& settings);
    void ShowSentences();
    void UpdateEnabled();
    void UpdateListButtons();
    void MoveCurrent(int step);
    [[nodiscard]] QString EditedSentence() const;

    Sentences& m_sentences;
    SendingUnavailable m_sendingUnavailable;
    // The list as shown at this showing: it is put into force only when it was edited.
    QStringList m_shownSentences;
    bool m_listReadable = true;
};
