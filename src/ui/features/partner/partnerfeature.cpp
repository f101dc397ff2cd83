/*
 * Ties the partner window's life to the menu entry and the stored settings: the window object
 * exists just while it is open. The command and the window's own closing both go through SetOpen,
 * which opens or closes and then saves. The settings in force are compared with the copy last read
 * or written, so that a save without a change writes nothing.
 */
#include "ui/features/partner/partnerfeature.h"

#include "core/zeigworterror.h"
#include "features/partnerplace.h"
#include "settings/settingsstore.h"
#include "ui/features/featurecommand.h"
#include "ui/features/partner/partnerwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

PartnerFeature::PartnerFeature(FeatureHost& host, QObject* parent)
    : Feature(host, parent) {
    Partnerfenster1 = NewFeatureCommand(this, host, QStringLiteral("Partnerfenster1"),
                                        QStringLiteral("Partnerfenster"),
                                        [this] { SetOpen(Partnerfenster1->isChecked()); });
    Partnerfenster1->setCheckable(true);
}

PartnerFeature::~PartnerFeature() = default;

QList<MenuEntry> PartnerFeature::MenuEntries() {
    return {{Partnerfenster1, MenuPlace::System}};
}

void PartnerFeature::ReadSettings() {
    if (QFileInfo::exists(Host().SettingsFile().Path()))
        m_settings = Host().SettingsFile().Read<PartnerSettings>();
    // Without a file both copies hold the same defaults, which counts as unchanged.
    m_saved = m_settings;
}

// Opened again as it was left, once the main window is up and placed.
void PartnerFeature::WindowShown() {
    if (!m_settings.Open)
        return;
    QTimer::singleShot(0, this, [this] {
        // The command may have opened the window before this call runs; a second Open would
        // replace it.
        if (!m_window)
            Open();
    });
}

void PartnerFeature::SaveNow() {
    try {
        // Moving or resizing is not recorded as it happens, so an open window is asked for its
        // place here.
        TakePlace();
        Save();
    } catch (const ZeigwortError& error) {
        emit Problem(error.Message());
    }
}

void PartnerFeature::TextChanged(const QString& text) {
    if (m_window)
        m_window->SetText(text);
}

void PartnerFeature::TextCleared(const QString&) {
    if (m_window)
        m_window->SetText(Host().Text());
}

void PartnerFeature::TextSpoken(const QString& text) {
    // Kept while the window is closed too, for Open to show.
    m_spoken = text;
    if (m_window)
        m_window->SetSpoken(text);
}

void PartnerFeature::SetOpen(bool open) {
    // A queued close that finds the window gone already ends here.
    if (open == bool(m_window))
        return;
    if (open)
        Open();
    else
        Close();
    Save();
}

void PartnerFeature::Open() {
    m_settings.Open = true;
    Partnerfenster1->setChecked(true);
    m_window = std::make_unique<PartnerWindow>(m_settings.PointSize);
    m_window->SetText(Host().Text());
    m_window->SetSpoken(m_spoken);
    connect(m_window.get(), &PartnerWindow::Closed, this, [this] {
        // Taken while the window still counts as visible: the TakePlace in the later Close finds
        // it hidden and leaves these values alone.
        TakePlace();
        // The window is being closed: it goes once its close is over.
        QMetaObject::invokeMethod(
            this, [this] { SetOpen(false); }, Qt::QueuedConnection);
    });
    connect(m_window.get(), &PartnerWindow::PointSizeChosen, this,
            [this](int pointSize) { m_settings.PointSize = pointSize; });

    QWidget* main = Host().Window();
    PartnerPlace place;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        place.screens << screen->availableGeometry();
    place.mainScreen = int(screens.indexOf(main->screen()));
    place.mainWindow = main->frameGeometry();
    // Without a positive width no place was stored, and the saved rectangle is left unset.
    if (m_settings.Width > 0)
        place.saved = QRect(m_settings.Left, m_settings.Top, m_settings.Width, m_settings.Height);
    m_window->ShowAt(place.Place());
}

void PartnerFeature::Close() {
    TakePlace();
    m_settings.Open = false;
    Partnerfenster1->setChecked(false);
    m_window.reset();
}

void PartnerFeature::TakePlace() {
    if (!m_window || !m_window->isVisible())
        return;
    // The outer corner, frame included, as the window is placed again.
    m_settings.Left = m_window->pos().x();
    m_settings.Top = m_window->pos().y();
    // Width and height leave the frame out, as the resize() in ShowAt takes them.
    m_settings.Width = m_window->width();
    m_settings.Height = m_window->height();
    m_settings.PointSize = m_window->PointSize();
}

void PartnerFeature::Save() {
    if (m_settings == m_saved || !QFileInfo::exists(Host().SettingsFile().Path()))
        return;
    Host().SettingsFile().Write(m_settings);
    // Reached only when the write did not throw: after a failure the copies still differ, and the
    // next save tries again.
    m_saved = m_settings;
}
