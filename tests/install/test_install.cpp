// Zeigwort as an installation puts it on a machine: the files `cmake --install` writes into a
// fresh prefix, the desktop validators' verdict on them, and the launcher the desktop menu
// starts, which gives every user a settings folder of their own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
const QString AppId = QStringLiteral("de.zeigwort.Zeigwort");

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Runs a program to its end; a program that does not end or cannot start gives code -1.
Outcome Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        outcome.code = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// The tools the checks run are installed by scripts/install-deps --test; a missing one fails
// the check that needs it rather than letting it pass unexamined.
QString Tool(const QString& name) {
    return QStandardPaths::findExecutable(name);
}
} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void desktopEntry();
    void metainfo();
    void icon();
    void exampleBoards_data();
    void exampleBoards();
    void examplePictures_data();
    void examplePictures();
    void manualPage_data();
    void manualPage();
    void launcherStartsInOwnFolder_data();
    void launcherStartsInOwnFolder();
    void launcherKeepsExistingSettings();
    void launcherWithoutFolder();
    void launcherOffersExamples_data();
    void launcherOffersExamples();
    void debianPackage();

private:
    [[nodiscard]] QString Installed(const QString& relative) const {
        return m_prefix.filePath(relative);
    }
    [[nodiscard]] QProcessEnvironment LauncherEnvironment(const QString& home) const;

    QTemporaryDir m_prefix;
    QTemporaryDir m_scratch;
};

void TestInstall::initTestCase() {
    QVERIFY(m_prefix.isValid());
    QVERIFY(m_scratch.isValid());
    const Outcome install = Run(QStringLiteral(CMAKE_COMMAND_PATH),
                                {QStringLiteral("--install"), QStringLiteral(ZEIGWORT_BUILD_DIR),
                                 QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.code == 0, qPrintable(install.out + install.err));
}

void TestInstall::installedFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("program") << QStringLiteral("bin/zeigwort") << true;
    QTest::newRow("launcher") << QStringLiteral("bin/zeigwort-start") << true;
    QTest::newRow("keyboard rate guardian")
        << QStringLiteral("libexec/zeigwort/zeigwort-guardian") << true;
    QTest::newRow("desktop entry")
        << QStringLiteral("share/applications/%1.desktop").arg(AppId) << false;
    QTest::newRow("icon") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)
                          << false;
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId)
                              << false;
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/zeigwort.1.gz") << false;
    QTest::newRow("launcher manual page")
        << QStringLiteral("share/man/man1/zeigwort-start.1.gz") << false;
    QTest::newRow("change log") << QStringLiteral("share/doc/zeigwort/changelog.gz") << false;
    QTest::newRow("licence") << QStringLiteral("share/doc/zeigwort/copyright") << false;
}

void TestInstall::installedFiles() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(Installed(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QVERIFY(file.size() > 0);
    QCOMPARE(file.isExecutable(), executable);
    // Others may read what is installed; nobody but the owner may change it.
    QVERIFY(file.permissions().testFlag(QFileDevice::ReadOther));
    QVERIFY(!file.permissions().testFlag(QFileDevice::WriteOther));
    QVERIFY(!file.permissions().testFlag(QFileDevice::WriteGroup));
}

void TestInstall::desktopEntry() {
    const QString path = Installed(QStringLiteral("share/applications/%1.desktop").arg(AppId));
    const QString validator = Tool(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (desktop-file-utils)");
    const Outcome validation = Run(validator, {path});
    QCOMPARE(validation.code, 0);
    QVERIFY2(validation.out.isEmpty() && validation.err.isEmpty(),
             qPrintable(validation.out + validation.err));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QHash<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Zeigwort"));
    QVERIFY(keys.value(QStringLiteral("Comment")).contains(QStringLiteral("Tasten")));
    const QStringList categories =
        keys.value(QStringLiteral("Categories")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVERIFY(categories.contains(QStringLiteral("Accessibility")));
    QVERIFY(categories.contains(QStringLiteral("Utility")));
    // The menu starts the launcher that was installed with the program, and shows our icon.
    const QString command = keys.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(command, QStringLiteral("zeigwort-start"));
    QVERIFY(QFileInfo(Installed(QStringLiteral("bin/") + command)).isExecutable());
    QCOMPARE(keys.value(QStringLiteral("Icon")), AppId);
}

void TestInstall::metainfo() {
    const QString path = Installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId));
    const QString validator = Tool(QStringLiteral("appstreamcli"));
    QVERIFY2(!validator.isEmpty(), "appstreamcli is missing (appstream)");
    const Outcome validation =
        Run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), path});
    QVERIFY2(validation.code == 0, qPrintable(validation.out + validation.err));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString launchable;
    QString binary;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("binary"))
            binary = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(launchable, AppId + QStringLiteral(".desktop"));
    QCOMPARE(binary, QStringLiteral("zeigwort"));
}

void TestInstall::icon() {
    QFile file(Installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    QCOMPARE(xml.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
    // Square, so that menus scale it without distortion.
    const QStringList viewBox = xml.attributes()
                                    .value(QLatin1String("viewBox"))
                                    .toString()
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(viewBox.size(), 4);
    QCOMPARE(viewBox[2], viewBox[3]);
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TestInstall::exampleBoards_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("letters") << QStringLiteral("buchstaben");
    QTest::newRow("words") << QStringLiteral("woerter");
    QTest::newRow("letters with prediction") << QStringLiteral("buchstaben-vorhersage");
}

// Installed as they are in the source tree, byte for byte, named as a carer copies them.
void TestInstall::exampleBoards() {
    QFETCH(QString, name);
    const QString relative = QStringLiteral("beispiele/%1/Zeigwort.ini").arg(name);
    QFile installed(Installed(QStringLiteral("share/zeigwort/") + relative));
    QVERIFY2(installed.open(QIODevice::ReadOnly), qPrintable(installed.fileName()));
    QFile source(QStringLiteral(ZEIGWORT_SOURCE_DIR "/data/") + relative);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), source.readAll());
    QVERIFY(!installed.permissions().testFlag(QFileDevice::ExeOwner));
}

void TestInstall::examplePictures_data() {
    exampleBoards_data();
}

// Beside each board, its description as in the source tree and the picture drawn of it at build
// time: "Womit beginnen?" shows both.
void TestInstall::examplePictures() {
    QFETCH(QString, name);
    const QString folder = Installed(QStringLiteral("share/zeigwort/beispiele/") + name);
    QFile installed(folder + QStringLiteral("/Beschreibung.txt"));
    QVERIFY2(installed.open(QIODevice::ReadOnly), qPrintable(installed.fileName()));
    QFile source(QStringLiteral(ZEIGWORT_SOURCE_DIR "/data/beispiele/") + name +
                 QStringLiteral("/Beschreibung.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), source.readAll());
    const QImage picture(folder + QStringLiteral("/Bild.png"), "PNG");
    QVERIFY2(!picture.isNull(), qPrintable(folder));
    QCOMPARE(picture.width(), 300);
    QVERIFY(picture.height() > 100 && picture.height() < 600);
    // Drawn, not empty: more than a few colours.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    QVERIFY(colours.size() > 8);
}

void TestInstall::manualPage_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("zeigwort") << QStringLiteral("zeigwort");
    QTest::newRow("zeigwort-start") << QStringLiteral("zeigwort-start");
}

void TestInstall::manualPage() {
    QFETCH(QString, page);
    const QString man = Tool(QStringLiteral("man"));
    QVERIFY2(!man.isEmpty(), "man is missing (man-db)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    environment.insert(QStringLiteral("MANPATH"), Installed(QStringLiteral("share/man")));
    // Found by name in the installed tree, the launcher's page leading to the program's.
    const Outcome shown =
        Run(man, {QStringLiteral("--warnings"), QStringLiteral("1"), page}, environment);
    QVERIFY2(shown.code == 0, qPrintable(shown.err));
    QVERIFY2(shown.err.isEmpty(), qPrintable(shown.err)); // groff found nothing to warn about
    for (const QString& expected :
         {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Kommunikationstafel"),
          QStringLiteral("~/.local/share/zeigwort"),
          QStringLiteral("beispiele/woerter/Zeigwort.ini"), QStringLiteral("Vorhersage-Setup"),
          QStringLiteral("Zeigwort-Woerter.txt"), QStringLiteral("Hilferuf-Setup")})
        QVERIFY2(shown.out.contains(expected), qPrintable(expected));
}

QProcessEnvironment TestInstall::LauncherEnvironment(const QString& home) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

void TestInstall::launcherStartsInOwnFolder_data() {
    QTest::addColumn<QString>("dataHome"); // relative to the scratch folder; empty: unset
    QTest::addColumn<QString>("expected"); // the folder the program must run in
    QTest::newRow("default") << QString() << QStringLiteral("home/.local/share/zeigwort");
    QTest::newRow("XDG_DATA_HOME") << QStringLiteral("/xdg") << QStringLiteral("xdg/zeigwort");
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules require.
    QTest::newRow("relative XDG_DATA_HOME")
        << QStringLiteral("relative") << QStringLiteral("home/.local/share/zeigwort");
}

void TestInstall::launcherStartsInOwnFolder() {
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("home")));
    QProcessEnvironment environment = LauncherEnvironment(scratch.filePath(QStringLiteral("home")));
    if (!dataHome.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.startsWith(QLatin1Char('/'))
                                                                ? scratch.path() + dataHome
                                                                : dataHome);

    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.setWorkingDirectory(scratch.path()); // not where the settings belong
    launcher.start(Installed(QStringLiteral("bin/zeigwort-start")), {});
    QVERIFY(launcher.waitForStarted());
    const QString proc = QStringLiteral("/proc/%1/").arg(launcher.processId());
    // The launcher becomes the installed program, running in the user's folder.
    QTRY_COMPARE_WITH_TIMEOUT(
        QFileInfo(proc + QStringLiteral("exe")).symLinkTarget(),
        QFileInfo(Installed(QStringLiteral("bin/zeigwort"))).canonicalFilePath(), 20000);
    QCOMPARE(QFileInfo(proc + QStringLiteral("cwd")).symLinkTarget(),
             QFileInfo(scratch.filePath(expected)).canonicalFilePath());
    launcher.kill();
    QVERIFY(launcher.waitForFinished());
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("Zeigwort.ini"))));
}

void TestInstall::launcherKeepsExistingSettings() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath(QStringLiteral(".local/share/zeigwort"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray settings = "[System]\r\nSchrift=77\r\n";
    QFile file(folder + QStringLiteral("/Zeigwort.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();

    QProcess launcher;
    launcher.setProcessEnvironment(LauncherEnvironment(home.path()));
    launcher.start(Installed(QStringLiteral("bin/zeigwort-start")), {});
    QVERIFY(launcher.waitForStarted());
    const QString cwd = QStringLiteral("/proc/%1/cwd").arg(launcher.processId());
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(cwd).symLinkTarget(), QFileInfo(folder).canonicalFilePath(),
                              20000);
    launcher.kill();
    QVERIFY(launcher.waitForFinished());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settings);
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("Zeigwort.ini")});
}

void TestInstall::launcherWithoutFolder() {
    // A home that is a plain file: the folder cannot be made, not even by root.
    const QString home = m_scratch.filePath(QStringLiteral("not-a-folder"));
    QFile file(home);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const Outcome outcome =
        Run(Installed(QStringLiteral("bin/zeigwort-start")), {}, LauncherEnvironment(home));
    // It says why in one line and does not start the program somewhere else instead.
    QCOMPARE(outcome.code, 1);
    QCOMPARE(outcome.err.trimmed().count(QLatin1Char('\n')), 0);
    QVERIFY2(outcome.err.contains(home + QStringLiteral("/.local/share/zeigwort")) &&
                 outcome.err.contains(QStringLiteral("kann nicht angelegt werden")),
             qPrintable(outcome.err));
}

void TestInstall::launcherOffersExamples_data() {
    QTest::addColumn<QString>("prefix"); // relative to the scratch folder; empty: the main one
    QTest::addColumn<QString>("home");
    QTest::newRow("installed prefix") << QString() << QStringLiteral("home");
    // Blanks in the installation's path and in the home folder stay within one argument.
    QTest::newRow("blanks in the paths")
        << QStringLiteral("mein Zeigwort") << QStringLiteral("Home mit Leerzeichen");
}

// In a folder without a settings file, the launcher's program is told where the examples of
// its own installation lie, and asks "Womit beginnen?" before anything is written.
void TestInstall::launcherOffersExamples() {
    QFETCH(QString, prefix);
    QFETCH(QString, home);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QString installation = m_prefix.path();
    if (!prefix.isEmpty()) {
        installation = scratch.filePath(prefix);
        const Outcome install =
            Run(QStringLiteral(CMAKE_COMMAND_PATH),
                {QStringLiteral("--install"), QStringLiteral(ZEIGWORT_BUILD_DIR),
                 QStringLiteral("--prefix"), installation});
        QVERIFY2(install.code == 0, qPrintable(install.out + install.err));
    }
    QVERIFY(QDir(scratch.path()).mkdir(home));
    QProcess launcher;
    launcher.setProcessEnvironment(LauncherEnvironment(scratch.filePath(home)));
    launcher.start(installation + QStringLiteral("/bin/zeigwort-start"), {});
    QVERIFY(launcher.waitForStarted());
    const QString proc = QStringLiteral("/proc/%1/").arg(launcher.processId());
    QTRY_COMPARE_WITH_TIMEOUT(
        QFileInfo(proc + QStringLiteral("exe")).symLinkTarget(),
        QFileInfo(installation + QStringLiteral("/bin/zeigwort")).canonicalFilePath(), 20000);
    QFile commandLine(proc + QStringLiteral("cmdline"));
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
    const QString folder = scratch.filePath(home + QStringLiteral("/.local/share/zeigwort"));
    launcher.kill();
    QVERIFY(launcher.waitForFinished());
    QVERIFY(arguments.size() >= 2);
    const QString option = QString::fromLocal8Bit(arguments[1]);
    QVERIFY2(option.startsWith(QStringLiteral("--beispiele=")), qPrintable(option));
    const QString examples = option.mid(QStringLiteral("--beispiele=").size());
    QCOMPARE(
        QFileInfo(examples).canonicalFilePath(),
        QFileInfo(installation + QStringLiteral("/share/zeigwort/beispiele")).canonicalFilePath());
    QVERIFY(QFileInfo(examples + QStringLiteral("/woerter/Bild.png")).isFile());
    // The user's folder is made; nothing is written into it before a choice.
    QVERIFY(QDir(folder).exists());
    QVERIFY(QDir(folder).isEmpty());
}

// The package scripts/package builds, made here from this build: its control fields and that it
// holds what the installation holds, under /usr and owned by root.
void TestInstall::debianPackage() {
    const QString dpkgDeb = Tool(QStringLiteral("dpkg-deb"));
    QVERIFY2(!dpkgDeb.isEmpty(), "dpkg-deb is missing (dpkg)");
    QVERIFY2(!Tool(QStringLiteral("dpkg-shlibdeps")).isEmpty(),
             "dpkg-shlibdeps is missing (dpkg-dev)");
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const Outcome cpack =
        Run(QStringLiteral(CPACK_COMMAND_PATH),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(ZEIGWORT_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
             output.path()});
    QVERIFY2(cpack.code == 0, qPrintable(cpack.out + cpack.err));
    const QStringList debs = QDir(output.path()).entryList({QStringLiteral("zeigwort_*.deb")});
    QCOMPARE(debs.size(), 1);
    const QString deb = output.filePath(debs.first());

    const auto field = [&](const QString& name) {
        return Run(dpkgDeb, {QStringLiteral("--field"), deb, name}).out.trimmed();
    };
    QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("zeigwort"));
    QVERIFY(!field(QStringLiteral("Version")).isEmpty());
    QVERIFY(!field(QStringLiteral("Maintainer")).isEmpty());
    const QString architecture =
        Run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed();
    QCOMPARE(field(QStringLiteral("Architecture")), architecture);
    QVERIFY(debs.first().endsWith(QStringLiteral("_%1.deb").arg(architecture)));
    // The libraries come from dpkg-shlibdeps; the platform plugins are named by hand.
    QStringList depends;
    for (const QString& dependency : field(QStringLiteral("Depends")).split(QLatin1Char(',')))
        depends << dependency.trimmed().section(QLatin1Char(' '), 0, 0);
    // Speech-dispatcher's client library and XTEST's are opened at run time: named by hand too.
    for (const char* package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6",
                                "libqt6widgets6", "qt6-qpa-plugins", "libspeechd2", "libxtst6"})
        QVERIFY2(depends.contains(QString::fromLatin1(package)), package);
    // Services and libraries the program does without: the signal sound falls back to a beep
    // (PulseAudio's library), "Vorlesen" needs the speech service and its German voice.
    QStringList recommends;
    for (const QString& recommended : field(QStringLiteral("Recommends")).split(QLatin1Char(',')))
        recommends << recommended.trimmed();
    QCOMPARE(recommends,
             QStringList({QStringLiteral("libpulse0"), QStringLiteral("speech-dispatcher"),
                          QStringLiteral("speech-dispatcher-espeak-ng")}));
    // A service is never required: the program runs without speech.
    for (const QString& service :
         {QStringLiteral("speech-dispatcher"), QStringLiteral("speech-dispatcher-espeak-ng")})
        QVERIFY2(!depends.contains(service), qPrintable(service));

    const Outcome contents = Run(dpkgDeb, {QStringLiteral("--contents"), deb});
    QCOMPARE(contents.code, 0);
    QHash<QString, QString> modes; // path -> permissions and owner
    for (const QString& line : contents.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        QCOMPARE(columns[1], QStringLiteral("root/root"));
        QVERIFY2(columns[5].startsWith(QStringLiteral("./usr/")), qPrintable(line));
        if (!columns[0].startsWith(QLatin1Char('d')))
            modes.insert(columns[5].mid(2), columns[0]);
    }
    // Exactly the files an installation has, with the same modes.
    QStringList installed;
    QDirIterator files(m_prefix.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        installed << QStringLiteral("usr/") + QDir(m_prefix.path()).relativeFilePath(files.next());
    installed.sort();
    QStringList packaged = modes.keys();
    packaged.sort();
    QCOMPARE(packaged, installed);
    QCOMPARE(modes.value(QStringLiteral("usr/bin/zeigwort")), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(modes.value(QStringLiteral("usr/bin/zeigwort-start")), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(modes.value(QStringLiteral("usr/share/applications/%1.desktop").arg(AppId)),
             QStringLiteral("-rw-r--r--"));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
