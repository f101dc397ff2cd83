/*
 * Builds the dialog "Sätze einstellen" at fixed positions and edits two things side by side: the
 * SentenceSettings behind the check and spin boxes, and the list of sentences, which comes from
 * Sentences and goes back to it. ShowInForce fills both. The list buttons change only the list
 * widget, whose current row feeds the text field and, through UpdateListButtons, decides which
 * buttons are enabled. Confirm emits the settings and hands over the list if it differs from
 * m_shownSentences, the state remembered when it was loaded; m_listReadable blocks editing and
 * handing over when the list could not be read.
 */
#include "ui/setup/tsentencesetupform.h"

#include "features/sentences.h"
#include "text/takentext.h"
#include "ui/widgets/messageboxes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr QRect DesignedOuter(250, 60, 440, 624);
constexpr int Margin = 16;
constexpr int ListWidth = 300;
constexpr int FieldWidth = 400;
// Comes to 16 + 300 + 10 = 326; with SideWidth 90 the side buttons end at 416, the same right edge
// as Margin + FieldWidth.
constexpr int SideLeft = Margin + ListWidth + 10;
constexpr int SideWidth = 90;
constexpr int SpinLeft = 300;
constexpr int ButtonsTop = 552;

QRect CheckBounds(int top) {
    return SetupWindow::CheckBoxBounds(Margin, top, FieldWidth);
}

QRect SpinBounds(int top) {
    return SetupWindow::SpinBoxBounds(SpinLeft, top);
}

} // namespace

// Creates and connects the controls but leaves them without values, which come with ShowInForce.
// Sentences is held by reference and must outlive the window. The flags name the parts of the
// title bar one by one, which leaves out the minimise, maximise and help buttons.
TSentenceSetupForm::TSentenceSetupForm(Sentences& sentences, SendingUnavailable sendingUnavailable,
                                       InForce inForce, Writer write, QWidget* parent)
    : SectionSetupWindow(std::move(inForce), std::move(write), QStringLiteral("SentenceSetupForm"),
                         QStringLiteral("Sätze einstellen"), parent,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_sentences(sentences)
    , m_sendingUnavailable(std::move(sendingUnavailable)) {
    UseDesignedFont();
    UseButtonFace();

    LBSaetze = new QListWidget(this);
    LBSaetze->setObjectName(QStringLiteral("LBSaetze"));
    LBSaetze->setGeometry(Margin, Margin, ListWidth, 150);
    EdSatz = new QLineEdit(this);
    EdSatz->setObjectName(QStringLiteral("EdSatz"));
    EdSatz->setGeometry(Margin, 174, ListWidth, 22);
    BtnHoch = MakeButton(this, QStringLiteral("BtnHoch"), QStringLiteral("Nach oben"),
                         ButtonBounds(SideLeft, Margin, SideWidth));
    BtnRunter = MakeButton(this, QStringLiteral("BtnRunter"), QStringLiteral("Nach unten"),
                           ButtonBounds(SideLeft, 46, SideWidth));
    BtnEntfernen = MakeButton(this, QStringLiteral("BtnEntfernen"), QStringLiteral("Entfernen"),
                              ButtonBounds(SideLeft, 76, SideWidth));
    BtnAendern = MakeButton(this, QStringLiteral("BtnAendern"), QStringLiteral("Ändern"),
                            ButtonBounds(SideLeft, 141, SideWidth));
    BtnNeu = MakeButton(this, QStringLiteral("BtnNeu"), QStringLiteral("Neu"),
                        ButtonBounds(SideLeft, 172, SideWidth));

    LDatei = new QLabel(this);
    LDatei->setObjectName(QStringLiteral("LDatei"));
    LDatei->setWordWrap(true);
    LDatei->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select and copy the file's path out of the text.
    LDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LDatei->setGeometry(Margin, 204, FieldWidth, 44);

    CBEin = MakeCheckBox(this, QStringLiteral("CBEin"), QStringLiteral("Satzzeile auf der Tafel"),
                         CheckBounds(256));
    // The numbers in this caption are plain text, separate from the limits given to the spin box
    // below, so a change to FewestBoxes or MostBoxes must be made here too.
    LAnzahl = MakeLabel(this, QStringLiteral("LAnzahl"),
                        QStringLiteral("Sätze in der Zeile (1..12)"), {2 * Margin, 287});
    SEAnzahl = MakeSpinBox(this, QStringLiteral("SEAnzahl"), SpinBounds(284),
                           SentenceSettings::FewestBoxes, SentenceSettings::MostBoxes);
    LAnzahl->setBuddy(SEAnzahl);
    LZeile = MakeLabel(this, QStringLiteral("LZeile"),
                       QStringLiteral("Zeile (1 = unter der Steuerzeile)"), {2 * Margin, 317});
    SEZeile = MakeSpinBox(this, QStringLiteral("SEZeile"), SpinBounds(314),
                          SentenceSettings::FirstRow, SentenceSettings::LastRow);
    LZeile->setBuddy(SEZeile);
    CBVerlauf = MakeCheckBox(this, QStringLiteral("CBVerlauf"),
                             QStringLiteral("Verlauf in einer Datei aufheben"), CheckBounds(348));
    CBMenue = MakeCheckBox(this, QStringLiteral("CBMenue"),
                           QStringLiteral("„Kopieren“, „Senden“ und „Verlauf“ in der Menüleiste"),
                           CheckBounds(372));
    // The control row's items last: the reason why sending cannot work, when there is one,
    // stands under them.
    CBMerken = MakeCheckBox(this, QStringLiteral("CBMerken"),
                            QStringLiteral("Feld „Merken“ in der Steuerzeile"), CheckBounds(404));
    CBNochmal = MakeCheckBox(this, QStringLiteral("CBNochmal"),
                             QStringLiteral("Feld „Nochmal“ in der Steuerzeile"), CheckBounds(428));
    CBKopieren =
        MakeCheckBox(this, QStringLiteral("CBKopieren"),
                     QStringLiteral("Feld „Kopieren“ in der Steuerzeile"), CheckBounds(452));
    CBSenden = MakeCheckBox(this, QStringLiteral("CBSenden"),
                            QStringLiteral("Feld „Senden“ in der Steuerzeile"), CheckBounds(476));
    LSendenGrund = new QLabel(this);
    LSendenGrund->setObjectName(QStringLiteral("LSendenGrund"));
    LSendenGrund->setWordWrap(true);
    LSendenGrund->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LSendenGrund->setGeometry(2 * Margin, 498, FieldWidth - Margin, 44);

    BtnCancel = MakeButton(this, QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"),
                           ButtonBounds(Margin, ButtonsTop));
    // The left edge is 16 + 400 - 75 = 341, so a button 75 wide ends at 416, in line with the side
    // buttons.
    BtnOK = MakeButton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"),
                       ButtonBounds(Margin + FieldWidth - 75, ButtonsTop));
    BtnOK->setDefault(true);

    connect(CBEin, &QCheckBox::toggled, this, &TSentenceSetupForm::UpdateEnabled);
    connect(LBSaetze, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no sentence is current; the field then keeps its text, and code that
        // empties the list has to clear the field itself.
        if (row >= 0)
            EdSatz->setText(LBSaetze->item(row)->text());
        // Called here as well as through textChanged: the field emits nothing when the new text
        // equals the old one or the row is -1, yet the move and remove buttons depend on the row.
        UpdateListButtons();
    });
    connect(EdSatz, &QLineEdit::textChanged, this, &TSentenceSetupForm::UpdateListButtons);
    connect(BtnNeu, &QPushButton::clicked, this, &TSentenceSetupForm::BtnNeuClick);
    connect(BtnAendern, &QPushButton::clicked, this, &TSentenceSetupForm::BtnAendernClick);
    connect(BtnHoch, &QPushButton::clicked, this, &TSentenceSetupForm::BtnHochClick);
    connect(BtnRunter, &QPushButton::clicked, this, &TSentenceSetupForm::BtnRunterClick);
    connect(BtnEntfernen, &QPushButton::clicked, this, &TSentenceSetupForm::BtnEntfernenClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TSentenceSetupForm::BtnOKClick);

    ApplyDesignedBounds(DesignedOuter);
}

// The list too starts from what is in force.
void TSentenceSetupForm::ShowInForce(const SentenceSettings& inForce) {
    ShowSettings(inForce);
    ShowSentences();
    // An empty function is allowed and counts as no obstacle; calling it would throw
    // std::bad_function_call.
    const QString reason = m_sendingUnavailable ? m_sendingUnavailable() : QString();
    LSendenGrund->setText(reason);
    LSendenGrund->setVisible(!reason.isEmpty());
    // Where sending cannot work the item is not offered; a choice made elsewhere is kept.
    CBSenden->setEnabled(reason.isEmpty());
}

void TSentenceSetupForm::ShowSettings(const SentenceSettings& settings) {
    CBEin->setChecked(settings.Enabled);
    SEAnzahl->setValue(settings.Count);
    SEZeile->setValue(settings.Row);
    CBMerken->setChecked(settings.RememberItem);
    CBNochmal->setChecked(settings.AgainItem);
    CBKopieren->setChecked(settings.CopyItem);
    CBSenden->setChecked(settings.SendItem);
    CBVerlauf->setChecked(settings.KeepHistory);
    CBMenue->setChecked(settings.MenuCommands);
    // toggled fires only when CBEin changes, so the dependent controls are brought into line here
    // for the case where it keeps its state.
    UpdateEnabled();
}

// The list in force, also while the program has not read its file (neither the row nor
// "Merken" on), for the carer to see and edit what it holds.
void TSentenceSetupForm::ShowSentences() {
    const QString path = m_sentences.SentencesPath();
    const std::optional<QStringList> list = m_sentences.ListToEdit();
    // Set before the list is cleared, because clearing can change the current row and so run
    // UpdateListButtons, which reads this flag.
    m_listReadable = list.has_value();
    // The state that Confirm compares with. An unreadable list counts as empty here.
    m_shownSentences = list.value_or(QStringList());
    LBSaetze->clear();
    LBSaetze->addItems(m_shownSentences);
    // Clearing the list leaves the field alone, so text from the previous showing would otherwise
    // remain.
    EdSatz->clear();
    LDatei->setText(m_listReadable
                        ? QStringLiteral("Die Sätze stehen in der Datei „%1“; sie kann auch "
                                         "mit einem Texteditor bearbeitet werden.")
                              .arg(QDir::toNativeSeparators(path))
                        : QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.")
                              .arg(QDir::toNativeSeparators(path)));
    // A file that cannot be read must not be replaced by what is shown here.
    for (QWidget* control : std::initializer_list<QWidget*>{LBSaetze, EdSatz})
        control->setEnabled(m_listReadable);
    // Needed even though the signals lead here too: with an empty field and no current row before
    // and after, none of them fires.
    UpdateListButtons();
}

// Without the row its details are greyed out, their values kept.
void TSentenceSetupForm::UpdateEnabled() {
    const bool on = CBEin->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{LAnzahl, SEAnzahl, LZeile, SEZeile})
        control->setEnabled(on);
}

// Derives every list button's state from the row, the number of rows and the field. With three
// sentences, row 0 can only move down (0 < 2), row 2 only up, and row 1 both ways; without a
// current row only "Neu" can be enabled, given some text.
void TSentenceSetupForm::UpdateListButtons() {
    const int row = LBSaetze->currentRow();
    const int count = LBSaetze->count();
    const bool selected = m_listReadable && row >= 0;
    const bool text = m_listReadable && !EditedSentence().isEmpty();
    BtnNeu->setEnabled(text);
    BtnAendern->setEnabled(selected && text);
    BtnHoch->setEnabled(selected && row > 0);
    BtnRunter->setEnabled(selected && row < count - 1);
    BtnEntfernen->setEnabled(selected);
}

// The buttons' state and the click handlers both take the sentence from here, so they agree on
// what counts as empty.
QString TSentenceSetupForm::EditedSentence() const {
    return OneLineText(EdSatz->text());
}

// A new sentence goes after the one selected (at the end when none is), so that a carer can
// put it where it belongs; one that is in the list already is only selected.
void TSentenceSetupForm::BtnNeuClick() {
    const QString sentence = EditedSentence();
    // The button is disabled in this case, but the method is public and can be called without it.
    if (sentence.isEmpty())
        return;
    // MatchExactly compares the whole text with regard to case, so a sentence that differs only in
    // a capital letter counts as new.
    const QList<QListWidgetItem*> same = LBSaetze->findItems(sentence, Qt::MatchExactly);
    if (!same.isEmpty()) {
        LBSaetze->setCurrentItem(same.first());
        return;
    }
    // With five sentences and row 1 current the new one goes to row 2; with none current it goes
    // to row 5, the end.
    const int row = LBSaetze->currentRow() >= 0 ? LBSaetze->currentRow() + 1 : LBSaetze->count();
    LBSaetze->insertItem(row, sentence);
    // Making it current also puts it into the field and updates the buttons, through
    // currentRowChanged.
    LBSaetze->setCurrentRow(row);
}

void TSentenceSetupForm::BtnAendernClick() {
    const QString sentence = EditedSentence();
    QListWidgetItem* item = LBSaetze->currentItem();
    if (sentence.isEmpty() || !item)
        return;
    item->setText(sentence);
    // The current row stays the same, so no signal refreshes the field; this shows the text as it
    // now stands in the list.
    EdSatz->setText(sentence);
}

void TSentenceSetupForm::BtnHochClick() {
    MoveCurrent(-1);
}

void TSentenceSetupForm::BtnRunterClick() {
    MoveCurrent(+1);
}

// Moves the current sentence by one row, with step -1 or +1. Nothing happens when no row is
// current or the target lies outside the list.
void TSentenceSetupForm::MoveCurrent(int step) {
    const int row = LBSaetze->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= LBSaetze->count())
        return;
    // takeItem hands over ownership and insertItem gives it back. The target needs no correction
    // for the gap: from A B C, taking A leaves B C, and inserting it at 1 gives B A C.
    QListWidgetItem* item = LBSaetze->takeItem(row);
    LBSaetze->insertItem(target, item);
    // Taking the item out made a neighbour current and put its text into the field; this brings
    // both back to the moved sentence.
    LBSaetze->setCurrentRow(target);
}

// The next sentence is selected, so that several can go one after the other.
void TSentenceSetupForm::BtnEntfernenClick() {
    const int row = LBSaetze->currentRow();
    if (row < 0)
        return;
    // The list no longer owns an item once it is taken out, so it must be deleted here.
    delete LBSaetze->takeItem(row);
    // The row number now belongs to the sentence after the removed one. Removing row 2 of three
    // gives min(2, 1) = 1, the new last row; removing the only one gives min(0, -1) = -1, no
    // selection.
    LBSaetze->setCurrentRow(qMin(row, LBSaetze->count() - 1));
    if (LBSaetze->count() == 0)
        EdSatz->clear();
    // The list picks the next row before the old one is gone. Removing row 0 of three reports row
    // 1, which enables "Nach oben"; afterwards that sentence is row 0, and setting row 0 again
    // emits nothing. This call corrects the buttons.
    UpdateListButtons();
}

SentenceSettings TSentenceSetupForm::ControlSettings() const {
    // Starts from defaults, not from the settings shown, so each field needs its line both here
    // and in ShowSettings; one left out would fall back to its default on OK.
    SentenceSettings settings;
    settings.Enabled = CBEin->isChecked();
    settings.Count = SEAnzahl->value();
    settings.Row = SEZeile->value();
    settings.RememberItem = CBMerken->isChecked();
    settings.AgainItem = CBNochmal->isChecked();
    settings.CopyItem = CBKopieren->isChecked();
    // A disabled box still reports its check mark, so the choice survives where sending cannot
    // work; the same holds for the greyed count and row.
    settings.SendItem = CBSenden->isChecked();
    settings.KeepHistory = CBVerlauf->isChecked();
    settings.MenuCommands = CBMenue->isChecked();
    return settings;
}

// Reads the list alone: text typed into the field counts only after "Neu" or "Ändern" has put it
// there.
QStringList TSentenceSetupForm::ListedSentences() const {
    QStringList sentences;
    for (int row = 0; row < LBSaetze->count(); ++row)
        sentences << LBSaetze->item(row)->text();
    return sentences;
}

// The list has a file of its own, so it goes into force with the settings, whatever the answer
// to the question; but only when it was edited, so that a file changed by an editor meanwhile is
// not overwritten by an unchanged copy.
void TSentenceSetupForm::Confirm(const SentenceSettings& edited) {
    emit SettingsConfirmed(edited);
    const QStringList listed = ListedSentences();
    // The comparison includes the order, so a mere move counts as an edit, while a change that was
    // undone does not.
    if (m_listReadable && listed != m_shownSentences) {
        m_sentences.SetSentenceList(listed);
        // The list handed over becomes the new starting state, so confirming again without further
        // edits does not hand it over twice.
        m_shownSentences = listed;
    }
}
