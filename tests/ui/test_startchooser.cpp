// "Womit beginnen?": which arguments and folders ask for it, what it offers (each example of
// the build with its picture, and "Leere Tafel"), and what the program starts with after each
// choice: the example's board, or the message about the missing file as without the window.
#include "settings/exampleboard.h"
#include "ui/app/startchooser.h"
#include "ui/uifixture.h"

#include <QCommandLinkButton>
#include <QTimer>

namespace {
// QStringLiteral works on a string literal at compile time, so the macro has to expand to a quoted
// path and not to a variable or a function call.
const QString Examples = QStringLiteral(ZEIGWORT_BUILT_EXAMPLES);
const QString MissingFile = QStringLiteral("Datei Zeigwort.Ini nicht gefunden.\n"
                                           "Ini-Datei wiederherstellen oder\n"
                                           "Tafelsetup durchführen und speichern");

// A file that cannot be opened gives the same empty array as a file without content. A caller that
// compares two results must first check that one of them is not empty, as exampleChosen does.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the window on the folder, choosing with a click on the button of that name once it
// shows; an empty name closes it instead.
bool RunAndChoose(StartChooser& chooser, const QString& folder, const QString& button) {
    // The click is queued before Run is entered, because Run returns only with the choice made and
    // nothing after it could click. The chooser is the timer's context object, so the call is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, &chooser, [&chooser, button] {
        QTRY_VERIFY(chooser.isVisible());
        if (button.isEmpty()) {
            chooser.close();
            return;
        }
        auto* choice = chooser.findChild<QCommandLinkButton*>(button);
        // The wanted name is the failure text, so a renamed button shows up as a missing name and
        // not as a null pointer in the click below.
        QVERIFY2(choice, qPrintable(button));
        QTest::mouseClick(choice, Qt::LeftButton);
    });
    return chooser.Run(folder);
}
} // namespace

class TestStartChooser : public QObject {
    Q_OBJECT

private slots:
    void examplesFolder_data();
    void examplesFolder();
    void wantedOnlyWithoutSettingsFile();
    void offersEveryExampleWithItsPicture();
    void exampleChosen_data();
    void exampleChosen();
    void blankBoardKeepsTheMessage();
    void closedWithoutChoice();
};

// The first entry of each row is the program's own name, as in a real command line. An empty
// expectation stands for "no examples folder given".
void TestStartChooser::examplesFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("started directly") << QStringList{QStringLiteral("zeigwort")} << QString();
    QTest::newRow("from the launcher")
        << QStringList{QStringLiteral("zeigwort"),
                       QStringLiteral("--beispiele=/usr/share/zeigwort/beispiele")}
        << QStringLiteral("/usr/share/zeigwort/beispiele");
    // The blank in the folder does not end it, since the argument arrives already split off. The
    // option after it must not be appended to the folder.
    QTest::newRow("a folder with blanks, more arguments after it")
        << QStringList{QStringLiteral("zeigwort"),
                       QStringLiteral("--beispiele=/opt/mein Zeigwort/beispiele"),
                       QStringLiteral("-style=fusion")}
        << QStringLiteral("/opt/mein Zeigwort/beispiele");
    QTest::newRow("the option without a folder")
        << QStringList{QStringLiteral("zeigwort"), QStringLiteral("--beispiele=")} << QString();
    // This option lacks the final "e" of "--beispiele=", so a lookup that accepts shortened names
    // would wrongly return "/x" here.
    QTest::newRow("another option of similar name")
        << QStringList{QStringLiteral("zeigwort"), QStringLiteral("--beispiel=/x")} << QString();
}

void TestStartChooser::examplesFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(StartChooser::ExamplesFolder(arguments), expected);
}

void TestStartChooser::wantedOnlyWithoutSettingsFile() {
    QTemporaryDir dir;
    QVERIFY(StartChooser::Wanted(dir.path()));
    // The name starts like the settings file's, so a test for any file beginning with "Zeigwort"
    // would fail at the next check.
    QFile other(dir.filePath(QStringLiteral("Zeigwort-Saetze.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QVERIFY(StartChooser::Wanted(dir.path()));
    QFile settings(dir.filePath(QStringLiteral("Zeigwort.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    // Even an empty one is the carer's: it is not replaced.
    QVERIFY(!StartChooser::Wanted(dir.path()));
}

void TestStartChooser::offersEveryExampleWithItsPicture() {
    const QList<ExampleBoard> examples = ExampleBoard::InFolder(Examples);
    // The number is fixed on purpose: a further example in the build needs this line changed and a
    // row added in exampleChosen_data.
    QCOMPARE(examples.size(), 3);
    StartChooser chooser(examples);
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Womit beginnen?"));
    // The loop pairs buttons and examples by index, so it relies on the order in which the buttons
    // were made. With 3 examples, buttons 0 to 2 are theirs and button 3 is the blank board.
    const QList<QCommandLinkButton*> buttons = chooser.findChildren<QCommandLinkButton*>();
    QCOMPARE(buttons.size(), examples.size() + 1);
    for (qsizetype index = 0; index < examples.size(); ++index) {
        QCommandLinkButton* button = buttons[index];
        // The name is built from the last part of the folder: a folder ending in "/woerter" gives
        // "Beispiel_woerter". exampleChosen finds its button by the same rule.
        QCOMPARE(button->objectName(),
                 QStringLiteral("Beispiel_") + QFileInfo(examples[index].folder).fileName());
        QCOMPARE(button->text(), examples[index].title);
        QCOMPARE(button->description(), examples[index].suits);
        QVERIFY(!examples[index].suits.isEmpty());
        // The picture drawn at build time, shown at its size.
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        const QImage picture(examples[index].Picture());
        QCOMPARE(button->iconSize(), picture.size());
        QCOMPARE(picture.width(), 300);
        QVERIFY(picture.height() > 100);
    }
    QCOMPARE(buttons.last()->objectName(), QStringLiteral("LeereTafel"));
    QCOMPARE(buttons.last()->text(), QStringLiteral("Leere Tafel"));
}

void TestStartChooser::exampleChosen_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("rows"); // the board's own rows
    QTest::newRow("letters") << QStringLiteral("buchstaben") << 6;
    QTest::newRow("letters with prediction") << QStringLiteral("buchstaben-vorhersage") << 6;
    QTest::newRow("words") << QStringLiteral("woerter") << 6;
}

// The example's board is the user's own: the program starts on it without a message.
void TestStartChooser::exampleChosen() {
    QFETCH(QString, example);
    QFETCH(int, rows);
    UiFixture ui;
    StartChooser chooser(ExampleBoard::InFolder(Examples));
    QVERIFY(RunAndChoose(chooser, ui.dir.path(), QStringLiteral("Beispiel_") + example));
    QVERIFY(chooser.Chosen() >= 0);
    // Chosen is an index into the list given to the chooser. Listing the folder again here works
    // only because InFolder gives the same order each time.
    QCOMPARE(QFileInfo(ExampleBoard::InFolder(Examples).at(chooser.Chosen()).folder).fileName(),
             example);
    const QByteArray board =
        Read(QDir(Examples).filePath(example + QStringLiteral("/Zeigwort.ini")));
    // Without this check, a missing example and a missing copy would both read as empty and
    // compare equal.
    QVERIFY(!board.isEmpty());
    QCOMPARE(Read(ui.IniPath()), board);
    // The settings file is the sole file that arrives; the example's picture must not be copied
    // along with it.
    QCOMPARE(QDir(ui.dir.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("Zeigwort.ini")});
    ui.CreateAndShow();
    QVERIFY(ui.startMessages.isEmpty());
    // The board counts its control row too, so 6 rows of the example's own mean a Count of at
    // least 7.
    QVERIFY(ui.Board().Count > rows);
}

void TestStartChooser::blankBoardKeepsTheMessage() {
    UiFixture ui;
    StartChooser chooser(ExampleBoard::InFolder(Examples));
    QVERIFY(RunAndChoose(chooser, ui.dir.path(), QStringLiteral("LeereTafel")));
    // Run returns true for the blank board as for an example; only the index tells them apart, -1
    // here and 0 or more there.
    QCOMPARE(chooser.Chosen(), -1);
    QVERIFY(QDir(ui.dir.path()).isEmpty());
    // Create without Show is enough, because the message about the missing file comes while the
    // main window is being made.
    ui.Create();
    QCOMPARE(ui.startMessages.size(), 1);
    QCOMPARE(ui.startMessages[0].text, MissingFile);
}

void TestStartChooser::closedWithoutChoice() {
    QTemporaryDir dir;
    StartChooser chooser(ExampleBoard::InFolder(Examples));
    // The empty name makes the helper close the window. Run then returns false, which separates
    // giving up from choosing the blank board, although both leave the folder empty.
    QVERIFY(!RunAndChoose(chooser, dir.path(), QString()));
    QVERIFY(QDir(dir.path()).isEmpty());
}

// The test class is declared in this source file, so its generated moc code has to be included
// here, after the declaration.
QTEST_MAIN(TestStartChooser)
#include "test_startchooser.moc"
