#pragma once

#include "board/boardaction.h"
#include "board/mousehandlerslot.h"
#include "board/tchararray.h"
#include "features/inputmodes.h"
#include "features/scanmode.h"
#include "settings/boarddefinition.h"
#include "text/selectrule.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class ClientArea;
class Contributions;
class OuterBounds;
class OutputMemo;
class ProblemNotice;
class QGroupBox;
class QMenu;
class TInfoForm;
class TKBSetupForm;
class TRS232Form;
class TSetupForm;

// The main window: the board on its group box, the output text below it, the menu, the
// window settings, and the input modes that turn mouse, wheel, keys and switches into the
// board's five actions. The features beyond them (speech, prediction, saved sentences...)
// plug in through its contributions, which it hosts without knowing them by name.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr std::array<int, 5> OutputFontSizes = {10, 12, 14, 18, 24};
    static constexpr WinColor ControlRowColor = clSilver;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one; the board build reads the board definition the
    // first one edits, and the third one's probe.
    void AttachWindows(TSetupForm* setupForm, TInfoForm* infoForm, TRS232Form* rs232Form,
                       TKBSetupForm* kbSetupForm);

    // Window life
    void FormCreate();
    void FormShow();
    void FormClose();
    void RebuildBoard();
    // A feature's items or row changed: the board is built anew once it is shown, and what the
    // user composed stays as it was, character for character.
    void RebuildControlRow();
    void UpdateCaption();
    void LoadSettings();
    void SaveSettings();
    void Memo1ContextPopup() {}
    [[nodiscard]] QString IniFileName() const;

    // Output text
    void SelectCurrent();
    void NormalizeOutput();
    void DeleteTextClick();
    void AgtGrClick();
    void AgtKlClick();

    // Menu commands
    void GroesserClick();
    void KleinerClick();
    void ConfigTafelClick();
    void TastaturSetup1Click();
    void RS232Setup1Click();
    void SpeichernClick();
    void Info1Click();

    // Input modes: the mode commands set the one mode value, which the menu's check marks show.
    [[nodiscard]] InputMode Mode() const { return m_inputModes.Current(); }
    void Maus1Click();
    void Tastatur1Click();
    void Mausrad1Click();
    void RS2321Click();
    void GBCharMouseDown(Qt::MouseButton button);
    void GBCharMouseUp(Qt::MouseButton button);
    void FormMouseWheelUp(bool& handled);
    void FormMouseWheelDown(bool& handled);
    void FormKeyDown(quint16& key);
    void SwitchEvent(qint32 kind, bool pressed);
    // Where every input acts on the board.
    void Perform(BoardAction action);

    // One-switch scanning, the fifth input mode.
    void Automatik1Click();
    [[nodiscard]] ScanMode& Scanning() { return *m_scan; }
    // Every message passes here: a box, or a line in the window in one-switch scanning.
    void ShowProblem(const QString& message);
    // Scanning on another clock (tests move a clock by hand); only while not scanning.
    void UseScanClock(std::unique_ptr<ScanClock> clock);
    // Another sound at the pause after the rounds (tests count them).
    void UseEndSound(std::unique_ptr<SignalSound> sound);

    // The window's outer bounds, frame included.
    [[nodiscard]] QRect OuterBounds() const;
    void SetOuterLeft(int left);
    void SetOuterTop(int top);
    void SetOuterWidth(int width);
    void SetOuterHeight(int height);

    // Fields
    std::unique_ptr<TCharArray> Board;
    QStringList WordList;
    QChar WordListDelimiter = PendingBlank;
    qint32 SavedLeft = 0;
    qint32 SavedTop = 0;
    qint32 SavedWidth = 0;
    qint32 SavedHeight = 0;
    qint32 BoardSize = 0;
    qint32 OutputFontIdx = 0;
    qint32 ButtonState = 0;
    QString IniDir;

    // Controls
    QGroupBox* GBChar;
    OutputMemo* Memo1;
    QMenuBar* MainMenu1;
    QMenu* Setup1;
    QAction* AgtGr;
    QAction* AgtKl;
    QAction* ConfigTafel;
    QAction* TastaturSetup1;
    QAction* RS232Setup1;
    QAction* Speichern;
    QMenu* Steuerung1;
    QAction* Maus1;
    QAction* Tastatur1;
    QAction* Mausrad1;
    QAction* RS2321;
    QAction* Automatik1;
    QAction* DeleteText;
    QAction* Groesser;
    QAction* Kleiner;
    QAction* Info1;

    // Handler slots that the input modes fill or empty.
    std::function<void(quint16& key)> OnKeyDown;
    std::function<void(bool& handled)> OnMouseWheelUp;
    std::function<void(bool& handled)> OnMouseWheelDown;
    MouseHandlerSlot* GBCharHandlers;
    MouseHandlerSlot* Memo1Handlers;

    TSetupForm* SetupForm = nullptr;
    TInfoForm* InfoForm = nullptr;
    TRS232Form* RS232Form = nullptr;
    TKBSetupForm* KBSetupForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                        void (TForm1::*command)());
    void BuildBoard();
    // A new board, built with the text cleared, as a changed board definition has it.
    void RenewBoard();
    std::unique_ptr<TCharArray> NewBoard();
    [[nodiscard]] WinColor ActiveColor() const;
    void FitBoardBox();
    [[nodiscard]] qint32 BoardWrapWidth() const;
    void FitBoardToWidth();
    void ApplyOutputFont();
    void ChangeOutputFont(int step);
    void ChangeBoardSize(int step);
    void ShowModal(QWidget* window);

    void ChooseMode(InputMode command);
    void ShowInputMode();
    void FillMouseHandlers(bool fill);
    void FillWheelHandlers(bool fill);
    void FillKeyHandler(bool fill);
    [[nodiscard]] bool BelongsToThisWindow(QObject* watched) const;
    bool PreviewKey(QEvent* event);
    bool HandleWheel(QEvent* event);

    void CreateScanning();
    [[nodiscard]] bool ScanActive() const;
    bool ScanKeyEvent(QEvent* event);
    void WidenForMenuBar(bool wanted);

    void AddControlRow();
    void SelectBasicControl(qint32 item);
    void WriteSelected(SelectedKind kind, const QString& output = QString());
    void SaySelected(qint32 row, qint32 item);

    ClientArea* m_client;
    // The board definition as SetupForm holds it, kept up to date by it.
    BoardDefinition m_boardDefinition;
    InputModes m_inputModes;
    int m_wheelSum = 0;
    bool m_shownOnce = false;
    ::OuterBounds* m_outerBounds;
    std::unique_ptr<ScanMode> m_scan;
    // Messages shown in the window while one-switch scanning is chosen.
    ProblemNotice* m_problemNotice = nullptr;
    // What the features bring; made after the scan, which some of them pace.
    Contributions* m_contributions = nullptr;
    friend class Contributions;
};
