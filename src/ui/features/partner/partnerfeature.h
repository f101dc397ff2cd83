#pragma once

#include "features/feature.h"
#include "settings/partnersettings.h"

#include <memory>

class PartnerWindow;
class QAction;

// "System" › "Partnerfenster": a second window in which the person opposite reads the composed
// text in large type and what was last read aloud, following every change at once. Off until a
// carer checks the entry; whether it is open, its place and its type size are kept in the
// section "Partner".
class PartnerFeature : public Feature {
    Q_OBJECT
public:
    PartnerFeature(FeatureHost& host, QObject* parent);
    ~PartnerFeature() override;

    [[nodiscard]] QList<MenuEntry> MenuEntries() override;
    void ReadSettings() override;
    void WindowShown() override;
    void SaveNow() override;
    void TextChanged(const QString& text) override;
    void TextCleared(const QString& textBefore) override;
    void TextSpoken(const QString& text) override;

    // The window while it is open, else null.
    [[nodiscard]] PartnerWindow* Window() const { return m_window.get(); }
    [[nodiscard]] const PartnerSettings& Settings() const { return m_settings; }
    void SetOpen(bool open);

    QAction* Partnerfenster1;

private:
    void Open();
    void Close();
    // Takes the window's place and type size into the settings.
    void TakePlace();
    // Writes the section when it changed; only into a settings file that exists, so that the
    // window never makes one of its own.
    void Save();

    PartnerSettings m_settings;
    PartnerSettings m_saved;
    std::unique_ptr<PartnerWindow> m_window;
    QString m_spoken;
};
