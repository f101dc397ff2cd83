#pragma once

#include "features/feature.h"
#include "features/inputmodes.h"

#include <QList>
#include <QObject>

class SelectInputWatch;
class TForm1;

// What the features bring to the main window, kept apart from the window's own work: the
// control row's extra items and the features' own rows on the board, the menu entries, and the
// way a select reaches the feature whose row or item it was. It is the features' host: they
// see the window only through it.
//
// A feature whose items or row change has the board built anew, at most once per turn of the
// event loop and never while a press is being handled; new texts of a row wait while the
// highlight is in it, so that the user never scans a row that changes. It also holds the one
// object through which the window and the features read and write the settings file.
class Contributions : public QObject, public FeatureHost {
    Q_OBJECT
public:
    explicit Contributions(TForm1& form);
    ~Contributions() override;

    // Takes the features the program has (made once, at start), their menu entries placed.
    void Register();
    // Takes one more feature (made for this host): its entries are placed, its settings read,
    // and the board shows what it brings.
    void Add(Feature* feature);
    [[nodiscard]] const QList<Feature*>& Features() const { return m_features; }

    // The items the features add to the control row, in their places, as the board built now
    // shows them.
    [[nodiscard]] QList<ControlItem> ShowControlItems();
    // The board is built anew or released: every feature's row is off it until added again.
    void RowsRemoved();
    // Adds the rows that stand under the board's (slot-1)-th row, in their order.
    void AddRowsAt(int slot, int rowsInUse);
    // A select begins. A box of a feature's row or an extra control item goes to its feature,
    // which acts; false when the item is none of theirs.
    bool SelectStarted(qint32 row, qint32 item);
    // After every select: the features hear of the text, and rows with new texts show them.
    void SelectDone();
    // The text was put back after the board was built anew: the rows show texts for it.
    void TextRestored();

    // A mode command was carried out: the feature whose mode it was, and the one whose mode it
    // leaves, hear of it, and the check marks of the features' modes show it.
    void ModeChosen(InputMode mode);
    // A switch event of the serial lines, heard for the select input of the serial mode.
    void SerialSwitch(qint32 kind, bool pressed);
    // The caption of the feature's mode in force.
    [[nodiscard]] QString ModeCaption() const;

    // Broadcasts to every feature.
    void WindowShown();
    void SaveNow();
    // The text was cleared; the features hear of it and of the empty text.
    void TextCleared(const QString& textBefore);
    void HighlightReached(const QStringList& texts);
    void ScanClockChanging();
    void ScanClockChanged();

    // FeatureHost
    [[nodiscard]] QString Text() const override;
    void Write(SelectedKind kind, const QString& output = QString()) override;
    void Say(const QString& text) override;
    bool SpeakAloud(const QString& text) override;
    void Spoken(const QString& text) override;
    void ShowProblem(const QString& message) override;
    void ShowNotice(const QString& message) override;
    [[nodiscard]] QWidget* Window() override;
    [[nodiscard]] SettingsStore& SettingsFile() override;
    [[nodiscard]] QString IniDir() const override;
    [[nodiscard]] ScanMode& Scanning() override;
    void Perform(BoardAction action) override;
    void ReportSelectInput(bool down) override;
    [[nodiscard]] std::optional<BoardBox>
    BoxAt(const QPoint& global, const std::optional<BoardBox>& kept, int margin) override;
    void Highlight(const BoardBox& box) override;
    void ShowProgress(const std::optional<BoardBox>& box, double part) override;
    [[nodiscard]] QStringList KeptSentences() const override;

private:
    // Where a held select input is heard: one-switch scanning in the main window, the other
    // modes (and scanning's switches in the other windows), a feature's mode.
    enum SelectSource { ScanSelect = 1, OwnModesSelect = 2, FeatureSelect = 4 };
    // The features hear of the select input as one: down while any source holds it.
    void SelectInputFrom(SelectSource source, bool down);

    // What the board shows of the features: the texts of the extra items and, for each row,
    // where it stands and how many boxes it has.
    struct Shape {
        QStringList items;
        QList<int> rows; // enabled, row and count of each feature's row
        bool operator==(const Shape&) const = default;
        bool operator!=(const Shape&) const = default;
    };
    [[nodiscard]] Shape CurrentShape();
    void FeatureChanged();
    void RowTextsChanged(Feature* feature);
    void ShowRowTexts(Feature* feature);
    void RebuildSoon();
    void Rebuild();
    void WidenForMenuBar();
    void PlaceMenuEntry(const MenuEntry& entry);
    void PlaceModeEntry(Feature* feature, const ModeEntry& entry);
    void ShowModeChecks(InputMode mode);
    [[nodiscard]] static qint32 RowPlace(const FeatureRow& row, int rowsInUse);

    TForm1& m_form;
    // Made when first asked for, once the window knows where its settings lie.
    SettingsStore* m_settingsFile = nullptr;
    QList<Feature*> m_features;
    QList<MenuEntry> m_menuEntries;
    struct FeatureMode {
        Feature* owner;
        QAction* action;
        QString caption;
    };
    QList<FeatureMode> m_modes;
    // The feature whose mode a command is choosing, then the one whose mode is in force.
    Feature* m_modeChosen = nullptr;
    Feature* m_modeInForce = nullptr;
    // What the board shows of the features, as it was built last.
    Shape m_shape;
    // The extra items on the board, as it was built.
    QList<ControlItem> m_shownItems;
    // Features whose new row texts wait for the highlight to leave their row.
    QList<Feature*> m_staleRows;
    // Within a select (or a change of the text by a command) rows may change under the
    // highlight, and the features hear of the text when it is over.
    bool m_selecting = false;
    bool m_rebuildDue = false;
    SelectInputWatch* m_selectWatch;
    int m_selectHeld = 0; // the sources holding the select input
};
