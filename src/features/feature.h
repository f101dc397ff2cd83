#pragma once

#include "board/boardaction.h"
#include "board/boardbox.h"
#include "board/boardhooks.h"
#include "text/selectrule.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QPoint;
class QWidget;
class ScanMode;
class SettingsStore;

// What a feature sees of the main window, and all it may do to it: the composed text, writing
// to it as a select does, saying a text, reporting a problem. How a problem is shown is the
// host's affair (never a box while one switch is all the user has).
class FeatureHost {
public:
    virtual ~FeatureHost() = default;

    // The composed text as the user sees it.
    [[nodiscard]] virtual QString Text() const = 0;
    // Changes the text as selecting an item of that kind does. Outside a select (a menu
    // command) the features hear of the change at once, within one when the select is over.
    virtual void Write(SelectedKind kind, const QString& output = QString()) = 0;
    // The cue for a selected item, said by whichever feature speaks.
    virtual void Say(const QString& text) = 0;
    // Reads a text aloud; false when nothing could (no speech, or it cannot work here).
    virtual bool SpeakAloud(const QString& text) = 0;
    // The composed text was read aloud: the features that keep what was said hear of it.
    virtual void Spoken(const QString& text) = 0;
    virtual void ShowProblem(const QString& message) = 0;
    // A message shown in the window itself, whatever the mode, never in a box: for what the user
    // of a mode worked by switches must learn but could not close.
    virtual void ShowNotice(const QString& message) = 0;

    // The main window, as the parent of a feature's questions.
    [[nodiscard]] virtual QWidget* Window() = 0;
    // The settings file: each feature reads and writes its own section through it. The files of
    // the features lie beside it, in IniDir().
    [[nodiscard]] virtual SettingsStore& SettingsFile() = 0;
    [[nodiscard]] virtual QString IniDir() const = 0;
    // One-switch scanning, for the features that pace it or change its settings.
    [[nodiscard]] virtual ScanMode& Scanning() = 0;

    // Acts on the board as every input does; what an input mode of a feature calls.
    virtual void Perform(BoardAction action) = 0;
    // The input that selects in a feature's mode went down or up: the features hear of it as of
    // the program's own modes' select input.
    virtual void ReportSelectInput(bool down) = 0;

    // For a mode that points at the board's boxes. The box at a point of the screen, if any
    // (none on the menu, on the text or between boxes); the kept box also holds the points up to
    // margin pixels around it.
    [[nodiscard]] virtual std::optional<BoardBox>
    BoxAt(const QPoint& global, const std::optional<BoardBox>& kept, int margin) = 0;
    // Moves the highlight to a box as every move of it does (the features hear of it); nothing
    // when it is there already or the board has no such box. A select then selects that box.
    virtual void Highlight(const BoardBox& box) = 0;
    // Shows on a box how much of a time has run (0 to 1), and on no other; without a box, none
    // shows.
    virtual void ShowProgress(const std::optional<BoardBox>& box, double part) = 0;

    // The sentences the features keep for the user (saved ones, the history), which a text
    // being written may be the beginning of.
    [[nodiscard]] virtual QStringList KeptSentences() const { return {}; }
};

// An item a feature adds to the control row, after the three every row starts with. Items are
// ordered by their place, so that each keeps its position whichever others are chosen.
struct ControlItem {
    QString text;
    int place = 0;
    // Selecting it says a text of its own instead of the item's name.
    bool speaksItself = false;
    std::function<void()> select;
};

// A row of its own that a feature puts on the board.
struct FeatureRow {
    bool enabled = false;
    // Stands under the board's (row-1)-th row, never further down than under the last in use.
    int row = 1;
    // Among rows asking for the same place, the lower priority stands first.
    int priority = 0;
    // How many boxes it has: RowTexts() gives as many texts.
    int count = 0;
    WinColor color = 0;
};

// Where a feature's menu entry goes.
enum class MenuPlace {
    System,     // "System", before "Einstellungen speichern"
    BeforeSize, // the menu bar, before "Größer"
    // The menu bar, after every entry it had; while one of these shows, the window is kept as
    // wide as the bar needs.
    MenuBarEnd,
};

struct MenuEntry {
    QAction* action = nullptr;
    MenuPlace place = MenuPlace::System;
};

// An input mode a feature brings: an entry in "Steuerung" after the program's own, one of the
// same group of check marks, and how the window's caption names it while it is in force.
struct ModeEntry {
    QString name;
    QString text;
    QString caption;
};

// A feature beyond the board's own work: what it brings to the main window (control-row items,
// a row of its own, menu entries, its setup window, made when first opened) and what it hears
// of the main window. The main window never names a feature: it asks each what it brings, and
// a select goes to the owner of the row or item selected.
class Feature : public QObject {
    Q_OBJECT
public:
    explicit Feature(FeatureHost& host, QObject* parent = nullptr)
        : QObject(parent)
        , m_host(host) {}

    // What the feature brings now; Changed() says when that may differ.
    [[nodiscard]] virtual QList<ControlItem> ControlItems() { return {}; }
    [[nodiscard]] virtual FeatureRow Row() const { return {}; }
    // The texts of its row, asked when the row is put on the board or its texts are renewed.
    [[nodiscard]] virtual QStringList RowTexts() { return {}; }
    // A box of its row was selected: the box as the user saw it at the last RowTexts().
    virtual void SelectRowItem(int /*item*/) {}
    // Made once, when the features are registered.
    [[nodiscard]] virtual QList<MenuEntry> MenuEntries() { return {}; }
    // The input mode it brings, if any; asked once, when the features are registered.
    [[nodiscard]] virtual std::optional<ModeEntry> InputModeEntry() { return std::nullopt; }
    // Its mode was chosen (also again: it starts afresh), or it was in force and another mode
    // was chosen. While in force the mode works the board through the host's Perform(); the
    // main window's own mouse, wheel and key handlers are empty.
    virtual void ModeChosen(bool /*inForce*/) {}
    // Reads its settings, once, at start, when the host hears its problems: a problem with a
    // file of the feature is told before the main window is shown.
    virtual void ReadSettings() {}

    // The main window is up (the first picture is shown).
    virtual void WindowShown() {}
    // The program ends: what is not saved yet is written now.
    virtual void SaveNow() {}

    // The composed text changed (after a select or a command), was cleared (its text before),
    // or was read aloud.
    virtual void TextChanged(const QString& /*text*/) {}
    virtual void TextCleared(const QString& /*textBefore*/) {}
    virtual void TextSpoken(const QString& /*text*/) {}
    // An item was selected, or the highlight reached an item or a row: a feature that speaks
    // says it.
    virtual void ItemSelected(const QString& /*text*/) {}
    virtual void HighlightReached(const QStringList& /*texts*/) {}
    // The input that selects in the mode in force went down or up: in one-switch scanning the
    // chosen switch, in the other modes whatever selects there (both mouse buttons, the select
    // key, the select line, a feature mode's select input).
    virtual void SelectInputChanged(bool /*down*/) {}
    // Reads the text aloud when this feature can; false otherwise.
    virtual bool SpeakAloud(const QString& /*text*/) { return false; }
    // The sentences it keeps for the user while they are on, in the order they are offered.
    [[nodiscard]] virtual QStringList KeptSentences() const { return {}; }
    // One-switch scanning is about to run on another clock (tests move one by hand), and does.
    virtual void ScanClockChanging() {}
    virtual void ScanClockChanged() {}

    // The board row the host gave the feature's row; -1 while it has none.
    [[nodiscard]] qint32 BoardRow() const { return m_boardRow; }
    void SetBoardRow(qint32 row) { m_boardRow = row; }

signals:
    // What the feature brings (items, row, count of its row's texts, menu entries shown) may
    // have changed.
    void Changed();
    // The texts of its row are new; the board shows them when the user is not scanning them.
    void RowTextsChanged();
    // A message for the user in German.
    void Problem(const QString& message);

protected:
    [[nodiscard]] FeatureHost& Host() const { return m_host; }

private:
    FeatureHost& m_host;
    qint32 m_boardRow = -1;
};
