#pragma once

#include "features/feature.h"
#include "ui/features/featurecommand.h"

#include <memory>

class QAction;
class QMenu;
class Sentences;
struct SentenceSettings;
class TextSender;
class TSentenceSetupForm;

// Saved sentences, the history and taking the text elsewhere: the row of sentences on the board,
// the control row's "Merken", "Nochmal", "Kopieren" and "Senden", the menu bar's "Kopieren",
// "Senden" and "Verlauf", and "System" › "Sätze-Setup" with its window.
class SentenceFeature : public Feature {
    Q_OBJECT
public:
    // Pale apricot: the saved sentences are told apart at a glance from the suggested words
    // above or below them, from the control row and from every colour of the board's palette.
    static constexpr WinColor RowColor = 0x00C4E4FF;

    SentenceFeature(FeatureHost& host, QObject* parent);
    ~SentenceFeature() override;

    [[nodiscard]] QList<ControlItem> ControlItems() override;
    [[nodiscard]] FeatureRow Row() const override;
    [[nodiscard]] QStringList RowTexts() override;
    void SelectRowItem(int item) override;
    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;
    void WindowShown() override;
    void SaveNow() override;
    void TextCleared(const QString& textBefore) override;
    void TextSpoken(const QString& text) override;
    [[nodiscard]] QStringList KeptSentences() const override;

    [[nodiscard]] Sentences& SavedSentences() { return *m_sentences; }
    [[nodiscard]] TextSender& Sender() { return *m_sender; }
    // Another text sender (tests record what would be typed).
    void UseTextSender(std::unique_ptr<TextSender> sender);
    // Puts sentence settings into force; the board follows, keeping the text.
    void ApplySettings(const SentenceSettings& settings);
    [[nodiscard]] TSentenceSetupForm& SetupWindow();

    void KopierenClick();
    void SendenClick();
    void VerlaufLoeschenClick();

    QAction* SaetzeSetup1;
    QAction* Kopieren1;
    QAction* Senden1;
    QMenu* Verlauf1;

private:
    void ShowMenuCommands();
    void WatchWindowsWhenWanted();
    void UpdateSendCommand();
    [[nodiscard]] bool CanSend() const;
    void FillHistoryMenu();
    void SayAgain();
    void CopyText(const QString& output);
    void SendText(const QString& output);

    Sentences* m_sentences;
    std::unique_ptr<TextSender> m_sender;
    // The whole sentences behind the row's boxes as the user sees them.
    QStringList m_rowSentences;
    // The first picture has been up a while: following the active window may start.
    bool m_firstPictureLongUp = false;
    bool m_windowsWatched = false; // by the sender in use
    SetupWindowHolder<TSentenceSetupForm> m_setupWindow;
};
