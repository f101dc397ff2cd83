// The listener's window: "System" › "Partnerfenster" opens it, it follows the composed text and
// shows what was read aloud, never takes the focus, and is found again where it was left, in
// the type size chosen. Off, it leaves the program and its settings file as they were.
#include "features/speechfeedback.h"
#include "platform/speech/speechengine_fake.h"
#include "settings/inifile.h"
#include "settings/partnersettings.h"
#include "testsupport/featureaccess.h"
#include "ui/features/partner/partnerfeature.h"
#include "ui/features/partner/partnertext.h"
#include "ui/features/partner/partnerwindow.h"
#include "ui/uifixture.h"

#include <QMenu>
#include <QMenuBar>

namespace {
const QByteArray BoardIni = "[System]\r\nSchrift=80\r\n[Tafel]\r\nAnzahl=2\r\n"
                            "Zeile1_Text=Z;w;o;g\r\nZeile1_Farbe=3\r\nZeile1_TB=0\r\n"
                            "Zeile2_Text=Ich;bin;du\r\nZeile2_Farbe=2\r\nZeile2_TB=1\r\n"
                            "[Sprache]\r\nAuswahl=1\r\n";

// The windows on a board of letters and words, with a fake voice.
class PartnerUi : public UiFixture {
public:
    explicit PartnerUi(const QByteArray& ini = BoardIni) {
        if (!ini.isNull())
            WriteIni(ini);
        CreateWithFakeVoice();
    }

    void CreateWithFakeVoice() {
        Create();
        FeatureOf<SpeechFeature>(Form1()).Speech().SetEngineFactory(
            [] { return std::make_unique<FakeSpeechEngine>(); });
    }

    [[nodiscard]] PartnerFeature& Partner() { return FeatureOf<PartnerFeature>(Form1()); }
    [[nodiscard]] PartnerWindow* Window() { return Partner().Window(); }
    [[nodiscard]] QString Shown() {
        return Window()->findChild<PartnerText*>(QStringLiteral("PartnerText"))->Text();
    }
    [[nodiscard]] PartnerText& Spoken() {
        return *Window()->findChild<PartnerText*>(QStringLiteral("PartnerGesagt"));
    }

    void Select(int row, int item) {
        Highlight(row, item);
        Form1().SelectCurrent();
    }

    [[nodiscard]] QByteArray IniContent() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

[[nodiscard]] QStringList SystemMenuEntries(TForm1& form) {
    for (QAction* action : form.menuBar()->actions()) {
        if (action->menu() && action->text().remove(QLatin1Char('&')) == QStringLiteral("System")) {
            QStringList entries;
            for (QAction* entry : action->menu()->actions())
                entries << entry->text();
            return entries;
        }
    }
    return {};
}
} // namespace

class TestPartnerWindow : public QObject {
    Q_OBJECT

private slots:
    void offByDefault();
    void entryInSystemMenu();
    void opensWithoutFocusAndShowsTheText();
    void followsEveryChangeAtOnce();
    void showsWhatWasReadAloud();
    void newestLineInSight();
    void closeBoxUnchecksTheEntry();
    void placeAndTypeSizeRemembered();
    void openAgainAtNextStart();
    void withoutSettingsFileWritesNone();
    void typeSizeByWheelWithCtrl();
};

// The settings file stays byte for byte as it was, and no window is made.
void TestPartnerWindow::offByDefault() {
    PartnerUi ui;
    ui.Show();
    QVERIFY(ui.Partner().Partnerfenster1->isCheckable());
    QVERIFY(!ui.Partner().Partnerfenster1->isChecked());
    QVERIFY(!ui.Window());
    ui.Select(2, 0);
    ui.Form1().close();
    QCOMPARE(ui.IniContent(), BoardIni);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget* window) {
        return qobject_cast<PartnerWindow*>(window) != nullptr;
    }));
}

void TestPartnerWindow::entryInSystemMenu() {
    PartnerUi ui;
    ui.Show();
    const QStringList entries = SystemMenuEntries(ui.Form1());
    QVERIFY2(entries.contains(QStringLiteral("Partnerfenster")), qPrintable(entries.join(u',')));
    // Before "Einstellungen speichern", as every feature's entry in "System".
    const qsizetype save = entries.indexOf(QStringLiteral("Einstellungen speichern"));
    QVERIFY(save >= 0);
    QVERIFY(entries.indexOf(QStringLiteral("Partnerfenster")) < save);
}

void TestPartnerWindow::opensWithoutFocusAndShowsTheText() {
    PartnerUi ui;
    ui.Show();
    ui.Select(2, 0);
    ui.Partner().Partnerfenster1->trigger();
    QVERIFY(ui.Partner().Partnerfenster1->isChecked());
    PartnerWindow* window = ui.Window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(window->focusPolicy(), Qt::NoFocus);
    for (QWidget* child : window->findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.Shown(), QStringLiteral("Ich_"));
    QCOMPARE(window->PointSize(), PartnerSettings::DefaultPointSize);
    QCOMPARE(window->findChild<PartnerText*>(QStringLiteral("PartnerText"))->font().pointSize(),
             PartnerSettings::DefaultPointSize);
    // Nothing was read aloud yet: the text has the whole window.
    QVERIFY(!ui.Spoken().isVisible());

    ui.Partner().Partnerfenster1->trigger();
    QVERIFY(!ui.Partner().Partnerfenster1->isChecked());
    QVERIFY(!ui.Window());
}

// Within the select, before the event loop runs again.
void TestPartnerWindow::followsEveryChangeAtOnce() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    QCOMPARE(ui.Shown(), QString());
    ui.Select(2, 0);
    QCOMPARE(ui.Shown(), QStringLiteral("Ich_"));
    ui.Select(2, 1);
    QCOMPARE(ui.Shown(), QStringLiteral("Ich bin_"));
    ui.Select(1, 0);
    QCOMPARE(ui.Shown(), ui.Output());
    ui.Select(0, 1); // "Lösche Buchstabe"
    QCOMPARE(ui.Shown(), ui.Output());
    ui.Form1().DeleteText->trigger();
    QCOMPARE(ui.Shown(), QString());
    QCOMPARE(ui.Output(), QString());
}

// Above the text, in smaller type, and kept when the text is cleared for the next sentence.
void TestPartnerWindow::showsWhatWasReadAloud() {
    PartnerUi ui;
    ui.Show();
    ui.Select(2, 0);
    ui.Select(2, 2);
    QTRY_VERIFY(FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->isEnabled());
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    // Read aloud before the window opened: shown when it opens.
    ui.Partner().Partnerfenster1->trigger();
    QCOMPARE(ui.Spoken().Text(), QStringLiteral("Ich du_"));
    QVERIFY(ui.Spoken().isVisible());
    QVERIFY(ui.Spoken().font().pointSize() < ui.Window()->PointSize());
    ui.Form1().DeleteText->trigger();
    ui.Select(2, 1);
    QCOMPARE(ui.Shown(), QStringLiteral("bin_"));
    QCOMPARE(ui.Spoken().Text(), QStringLiteral("Ich du_"));
    FeatureOf<SpeechFeature>(ui.Form1()).Vorlesen->trigger();
    QCOMPARE(ui.Spoken().Text(), QStringLiteral("bin_"));
}

// A text far longer than the window holds: its last line stands inside, its first ones above.
void TestPartnerWindow::newestLineInSight() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    ui.Window()->resize(400, 200);
    for (int word = 0; word < 30; ++word)
        ui.Select(2, word % 3);
    auto* text = ui.Window()->findChild<PartnerText*>(QStringLiteral("PartnerText"));
    QCOMPARE(text->Text(), ui.Output());
    const QList<QRect> lines = text->LinePlaces();
    QVERIFY(lines.size() > 3);
    QVERIFY(text->rect().contains(lines.last()));
    QVERIFY(lines.first().top() < 0);
    for (qsizetype line = 1; line < lines.size(); ++line)
        QVERIFY(lines[line].top() >= lines[line - 1].bottom());
    // Each line is wrapped within the width.
    for (const QRect& line : lines)
        QVERIFY(line.right() < text->width());
}

void TestPartnerWindow::closeBoxUnchecksTheEntry() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    QVERIFY(ui.Window()->close());
    QTRY_VERIFY(!ui.Window());
    QVERIFY(!ui.Partner().Partnerfenster1->isChecked());
    // The main window goes on as before.
    ui.Select(2, 0);
    QCOMPARE(ui.Output(), QStringLiteral("Ich_"));
    QVERIFY(ui.Form1().isVisible());
    IniFile ini(ui.IniPath());
    QVERIFY(!PartnerSettings::Read(ini).Open);
}

void TestPartnerWindow::placeAndTypeSizeRemembered() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    const QRect place(30, 40, 500, 260);
    ui.Window()->resize(place.size());
    ui.Window()->move(place.topLeft());
    ui.Window()->Groesser->trigger();
    ui.Window()->Groesser->trigger();
    ui.Window()->Kleiner->trigger();
    const int chosen = PartnerSettings::DefaultPointSize + 8;
    QCOMPARE(ui.Window()->PointSize(), chosen);
    ui.Partner().Partnerfenster1->trigger();

    PartnerSettings settings = PartnerSettings::Read(IniFile(ui.IniPath()));
    QCOMPARE(settings.Open, false);
    QCOMPARE(settings.PointSize, chosen);
    QCOMPARE(QRect(settings.Left, settings.Top, settings.Width, settings.Height), place);
    // The other sections are as they were.
    QVERIFY(ui.IniContent().startsWith(BoardIni.left(BoardIni.indexOf("[Sprache]"))));

    ui.Partner().Partnerfenster1->trigger();
    QCOMPARE(QRect(ui.Window()->pos(), ui.Window()->size()), place);
    QCOMPARE(ui.Window()->PointSize(), chosen);
}

// Left open, it opens again at the next start, where it was, once the main window is up.
void TestPartnerWindow::openAgainAtNextStart() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    const QRect place(60, 20, 420, 300);
    ui.Window()->resize(place.size());
    ui.Window()->move(place.topLeft());
    ui.Window()->Kleiner->trigger();
    ui.Form1().close();
    ui.windows.reset();
    PartnerSettings settings = PartnerSettings::Read(IniFile(ui.IniPath()));
    QVERIFY(settings.Open);
    QCOMPARE(settings.PointSize, PartnerSettings::DefaultPointSize - 8);

    ui.CreateWithFakeVoice();
    QVERIFY(!ui.Window());
    ui.Show();
    QTRY_VERIFY(ui.Window());
    QVERIFY(ui.Partner().Partnerfenster1->isChecked());
    QCOMPARE(QRect(ui.Window()->pos(), ui.Window()->size()), place);
    QCOMPARE(ui.Window()->PointSize(), PartnerSettings::DefaultPointSize - 8);
    ui.Select(2, 2);
    QCOMPARE(ui.Shown(), QStringLiteral("du_"));
}

// Started in a folder without a settings file, the window works but makes none.
void TestPartnerWindow::withoutSettingsFileWritesNone() {
    PartnerUi ui{QByteArray()};
    QVERIFY(!ui.startMessages.isEmpty());
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    QVERIFY(ui.Window());
    ui.Window()->Groesser->trigger();
    ui.Partner().Partnerfenster1->trigger();
    ui.Form1().close();
    QVERIFY(!QFileInfo::exists(ui.IniPath()));
}

void TestPartnerWindow::typeSizeByWheelWithCtrl() {
    PartnerUi ui;
    ui.Show();
    ui.Partner().Partnerfenster1->trigger();
    PartnerWindow* window = ui.Window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointF inside(window->width() / 2, window->height() / 2);
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(inside, window->mapToGlobal(inside), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window, &event);
    };
    wheel(120, Qt::NoModifier);
    QCOMPARE(window->PointSize(), PartnerSettings::DefaultPointSize);
    wheel(120, Qt::ControlModifier);
    QCOMPARE(window->PointSize(), PartnerSettings::DefaultPointSize + 8);
    wheel(-60, Qt::ControlModifier);
    QCOMPARE(window->PointSize(), PartnerSettings::DefaultPointSize + 8);
    wheel(-60, Qt::ControlModifier);
    QCOMPARE(window->PointSize(), PartnerSettings::DefaultPointSize);
    // The largest size is as large as it goes.
    for (int step = 0; step < 30; ++step)
        window->Groesser->trigger();
    QCOMPARE(window->PointSize(), PartnerSettings::LargestPointSize);
    QVERIFY(!window->Groesser->isEnabled());
}

QTEST_MAIN(TestPartnerWindow)
#include "test_partnerwindow.moc"
