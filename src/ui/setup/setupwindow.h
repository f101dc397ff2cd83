#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class OuterBounds;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SpinEdit;

// What every setup window shares: its name and caption, a title bar that cannot keep it
// minimised, the look of the old setup windows (a font of 11 pixels, the button face as
// background), its designed outer bounds, controls made with their object names, and OK as
// "ask, save, close".
//
// A window derives from it and builds its controls in its own constructor with the makers
// below; the makers place a control by its designed pixel bounds and give it a name, which is
// how tests and the window itself find it again.
class SetupWindow : public QDialog {
    Q_OBJECT
public:
    // Where the settings file is, asked at each access (tests point it elsewhere).
    using SettingsPath = std::function<QString()>;

    // The confirmation after a save: "Einstellungen gespeichert.", a plain message.
    static const QString SavedText;

    // How OK goes on after the question, for the windows that do more than save.
    struct OkSteps {
        // Runs on "&Ja" and "&Nein" before anything is saved: values put into force.
        std::function<void()> beforeSave;
        // A save that fails closes the window first and is reported after; otherwise the
        // report comes while the window is still open, and it closes after.
        bool reportAfterClosing = false;
    };

    // The designed sizes of the controls, placed by their top-left corner.
    static constexpr QRect CheckBoxBounds(int left, int top, int width) {
        return {left, top, width, 20};
    }
    static constexpr QRect SpinBoxBounds(int left, int top) { return {left, top, 97, 22}; }
    static constexpr QRect ButtonBounds(int left, int top, int width = 75) {
        return {left, top, width, 25};
    }

protected:
    // Names the window and gives it its caption. The flags are QDialog's.
    SetupWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr,
                Qt::WindowFlags flags = {});

    // The designed font: the family asked for (fontconfig substitutes), 11 pixels.
    void UseDesignedFont(const QString& family = QStringLiteral("MS Sans Serif"));
    // The button face as the window's background, as the old setup windows had it.
    void UseButtonFace();

    // Gives the window these outer bounds (frame included), now and again once the window
    // manager's frame is known. Can be called again, e.g. with room for a note.
    void ApplyDesignedBounds(const QRect& outer);
    // The window's outer bounds object (made by the first ApplyDesignedBounds).
    [[nodiscard]] ::OuterBounds* DesignedBounds() const { return m_bounds; }

    // Makers: each control gets its object name and its designed place on parent.
    // A label at its top-left corner, as wide and high as its text.
    static QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption,
                             QPoint at);
    // A spin box of the setup windows' own kind, within minimum and maximum, showing minimum.
    static SpinEdit* MakeSpinEdit(QWidget* parent, const QString& name, const QRect& bounds,
                                  int minimum, int maximum);
    // A plain Qt spin box, within minimum and maximum.
    static QSpinBox* MakeSpinBox(QWidget* parent, const QString& name, const QRect& bounds,
                                 int minimum, int maximum);
    static QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                                   const QRect& bounds);
    static QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption,
                                   const QRect& bounds);

    // OK's end: asks "Setup speichern?". "&Ja" runs save, confirms it with "Einstellungen
    // gespeichert." and closes the window; a save that fails (ZeigwortError) is reported
    // instead of confirmed, and the window closes all the same. "&Nein" closes the window
    // without saving. "Abbrechen" (or Escape) leaves it open and returns false; the window's
    // result is then left to the caller.
    bool AskSaveClose(const std::function<void()>& save);
    bool AskSaveClose(const std::function<void()>& save, const OkSteps& steps);
    // The confirmation alone, for a save that runs outside OK.
    void ConfirmSaved();

    // OK of a window that edits a settings section: confirm puts the edited value into force,
    // whatever the answer to the question that follows, then AskSaveClose with save (its
    // section's writer).
    bool ConfirmAskSave(const std::function<void()>& confirm, const std::function<void()>& save);

private:
    ::OuterBounds* m_bounds = nullptr;
};
