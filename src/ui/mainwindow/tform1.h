#pragma once

#include "board/boardaction.h"
#include "board/mousehandlerslot.h"
#include "board/tchararray.h"
#include "features/inputmodes.h"
#include "features/scanmode.h"
#include "settings/boarddefinition.h"
#include "text/controlrow.h"
#include "text/selectrule.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class ClientArea;
class OuterBounds;
class OutputMemo;
class ProblemNotice;
class QActionGroup;
class QGroupBox;
class QMenu;
class ScanSpeech;
class SettingsStore;
class Sentences;
struct SentenceSettings;
class TextSender;
class SpeechFeedback;
struct SpeechSettings;
struct PredictionSettings;
class WordPrediction;
class TInfoForm;
class TKBSetupForm;
class TRS232Form;
class TPredictionSetupForm;
class TScanSetupForm;
class TSentenceSetupForm;
class TSetupForm;
class TSpeechSetupForm;

// The main window: the board on its group box, the output text below it, the menu, the
// window settings, and the input modes that turn mouse, wheel, keys and switches into the
// board's five actions.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr std::array<int, 5> OutputFontSizes = {10, 12, 14, 18, 24};
    static constexpr WinColor ControlRowColor = clSilver;
    // Pale lavender: light like the control row, yet told apart from it and from the palette.
    static constexpr WinColor PredictionRowColor = 0x00FAE6E6;
    // Pale apricot: the saved sentences are told apart at a glance from the suggested words
    // above or below them, from the control row and from every colour of the board's palette.
    static constexpr WinColor SentenceRowColor = 0x00C4E4FF;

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
    // An extra control item was chosen or dropped: the board is built anew for its control row
    // once it is shown, and what the user composed stays as it was, character for character.
    void RebuildControlRow();
    void UpdateCaption();
    void LoadSettings();
    void SaveSettings();
    void Memo1ContextPopup() {}
    [[nodiscard]] QString IniFileName() const;
    // The settings file at IniFileName(): every section is read and written through it.
    [[nodiscard]] SettingsStore& SettingsFile() const { return *m_settingsFile; }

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

    // Word prediction: a row of suggested words on the board when it is on, its setup window,
    // whose OK puts its settings into force here.
    void AttachPredictionSetup(TPredictionSetupForm* predictionSetupForm);
    void VorhersageSetup1Click();
    [[nodiscard]] WordPrediction& Prediction() { return *m_prediction; }
    // The board row of the suggested words, -1 while there is none.
    [[nodiscard]] qint32 PredictionRow() const { return m_predictionRow; }
    // Puts new prediction settings into force; the board follows at once, keeping the text.
    void ApplyPredictionSettings(const PredictionSettings& settings);

    // Saved sentences, the history and taking the text elsewhere: a row of sentences on the
    // board when it is on, the control row's extra items, the menu's "Kopieren", "Senden" and
    // "Verlauf", and the setup window, whose OK puts its settings into force here.
    void AttachSentenceSetup(TSentenceSetupForm* sentenceSetupForm);
    void SaetzeSetup1Click();
    [[nodiscard]] Sentences& SavedSentences() { return *m_sentences; }
    [[nodiscard]] TextSender& Sender() { return *m_sender; }
    // Another text sender (tests record what would be typed).
    void UseTextSender(std::unique_ptr<TextSender> sender);
    // The board row of the saved sentences, -1 while there is none.
    [[nodiscard]] qint32 SentenceRow() const { return m_sentenceRow; }
    // Puts new sentence settings into force; the board follows at once, keeping the text.
    void ApplySentenceSettings(const SentenceSettings& settings);
    void KopierenClick();
    void SendenClick();
    void VerlaufLoeschenClick();

    // Speech: "Vorlesen", the optional "Sprechen" item, spoken feedback and its setup window,
    // whose OK puts its settings into force here.
    void AttachSpeechSetup(TSpeechSetupForm* speechSetupForm);
    void VorlesenClick();
    void SprachSetup1Click();
    [[nodiscard]] SpeechFeedback& Speech() { return *m_speech; }
    // Puts new speech settings into force; the control row follows at once.
    void ApplySpeechSettings(const SpeechSettings& settings);
    // One-switch scanning, the fifth input mode, with its setup window, whose OK puts its
    // settings into force here.
    void AttachScanSetup(TScanSetupForm* scanSetupForm);
    void Automatik1Click();
    void AutomatikSetup1Click();
    // Puts new scan settings into force in the scan mode; the control row follows at once.
    void ApplyScanSettings(const ScanSettings& settings);
    [[nodiscard]] ScanMode& Scanning() { return *m_scan; }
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
    QAction* AutomatikSetup1;
    QAction* DeleteText;
    QAction* Vorlesen;
    QAction* SprachSetup1;
    QAction* VorhersageSetup1;
    QAction* SaetzeSetup1;
    QAction* Kopieren1;
    QAction* Senden1;
    QMenu* Verlauf1;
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
    TSpeechSetupForm* SpeechSetupForm = nullptr;

    TScanSetupForm* ScanSetupForm = nullptr;
    TPredictionSetupForm* PredictionSetupForm = nullptr;
    TSentenceSetupForm* SentenceSetupForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                        void (TForm1::*command)());
    void BuildBoard();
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

    void CreateSpeech();
    void LoadSpeechSettings();
    void StartSpeechWhenWanted();
    void UpdateSpeechCommands();
    void ConnectScanSpeech();
    void CreateScanning();
    void LoadScanSettings();
    [[nodiscard]] bool ScanActive() const;
    bool ScanKeyEvent(QEvent* event);
    void ChangeTempo(double factor);

    void CreatePrediction();
    void LoadPredictionSettings();
    // Where a row of its own stands on the board: the count of the board's rows above it plus
    // one, never past the last row in use; -1 while it is off.
    [[nodiscard]] static qint32 RowPlace(bool enabled, int row, int rowsInUse);
    void AddPredictionRow();
    void SelectSuggestion(qint32 item);
    void OutputChanged();
    void RefreshPredictionRow();
    void PredictionBaseLoaded();
    void ShowProblem(const QString& message);

    void CreateSentences();
    void LoadSentenceSettings();
    void ShowMenuCommands();
    void WidenForMenuBar();
    void WatchWindowsWhenWanted();
    void StartWatchingWindows();
    void UpdateSendCommand();
    void AddSentenceRow();
    void SelectSentence(qint32 item);
    void RefreshSentenceRow();
    void SentencesChanged();
    void FillHistoryMenu();
    void HistoryIntoText(const QString& text);
    void RememberText();
    void SayAgain();
    void CopyText(const QString& output);
    void SendText(const QString& output);

    [[nodiscard]] ControlRow CurrentControlRow() const;
    void AddControlRow();
    qint32 AddOwnRow(const QStringList& texts, WinColor color);
    void SelectControlItem(ControlRow::Kind kind);
    void WriteSelected(SelectedKind kind, const QString& output = QString());
    void SaySelected(qint32 row, qint32 item);

    ClientArea* m_client;
    // The board definition as SetupForm holds it, kept up to date by it.
    BoardDefinition m_boardDefinition;
    SpeechFeedback* m_speech = nullptr;
    QActionGroup* m_modeGroup;
    InputModes m_inputModes;
    int m_wheelSum = 0;
    bool m_shownOnce = false;
    ::OuterBounds* m_outerBounds;
    std::unique_ptr<SignalSound> m_endSound;
    std::unique_ptr<ScanMode> m_scan;
    std::unique_ptr<ScanSpeech> m_scanSpeech; // holds on to m_scan: declared after it
    WordPrediction* m_prediction = nullptr;
    qint32 m_predictionRow = -1;
    Sentences* m_sentences = nullptr;
    std::unique_ptr<TextSender> m_sender;
    // The first picture has been up a while: following the active window may start.
    bool m_firstPictureLongUp = false;
    bool m_windowsWatched = false; // by the sender in use
    qint32 m_sentenceRow = -1;
    // The whole sentences behind the row's boxes as the user sees them.
    QStringList m_rowSentences;
    // The list changed while the highlight was in the row: its texts change at the next select.
    bool m_sentenceRowStale = false;
    // Messages shown in the window while one-switch scanning is chosen.
    ProblemNotice* m_problemNotice = nullptr;
    SettingsStore* m_settingsFile = nullptr;
};
