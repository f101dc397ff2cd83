/*
 * Runs IniFile against a real temporary directory and checks that a refused or interrupted save
 * leaves the old settings bytes in place, and that a successful one changes only what was written.
 * The tests prepare modes, links or special files, save either through SaveSettings or with an
 * IniFile of their own, then compare content, directory entries and often inode or mode. Small
 * guard objects change the user, the file size limit or the umask for the whole process, so their
 * scope must enclose the save and end before later checks that need the normal state. Directory
 * modes are tightened after the files are created and opened again before they are inspected.
 */
#include "core/zeigworterror.h"
#include "settings/inifile.h"
#include "settingstestfiles.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SettingsTestFiles;

namespace {

// Has to be an ID other than 0, because root skips the permission checks that the access tests
// rely on.
constexpr uid_t kOtherUser = 65534; // "nobody"

[[nodiscard]] bool IsRoot() {
    return ::geteuid() == 0;
}

// Uses lstat, so a symbolic link is described itself and not followed. A failed call is marked by
// inode number 0.
[[nodiscard]] struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

// The mask drops the file type but keeps the set-ID and sticky bits above the usual nine, so a
// mode such as 02664 compares in full. For a link this is the link's own mode, so pass the
// target's path instead.
[[nodiscard]] int ModeOf(const QString& path) {
    return int(StatOf(path).st_mode & 07777);
}

// chmod follows symbolic links and ignores the umask, so the tests get exact modes whatever the
// environment they run in.
[[nodiscard]] bool SetMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The target is stored as given and need not exist. A relative one is resolved from the directory
// of the link, not from the working directory.
[[nodiscard]] bool MakeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

// readlink adds no terminating zero, so the returned length has to bound the text. A null string
// means the path is missing or is no longer a link, which is how the tests notice a link replaced
// by a regular file.
[[nodiscard]] QString LinkTarget(const QString& link) {
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, length));
}

// What a save does when the first write fails: the exception leaves the save, so the writes
// after it never happen. Returns the message, empty when nothing was thrown.
[[nodiscard]] QString SaveSettings(const QString& path, int& writesDone) {
    // The count tells where a save failed: 0 together with a message means that the first
    // WriteInteger threw, while a failure in Close() would leave it at 4.
    writesDone = 0;
    try {
        IniFile ini(path);
        const QString system = QStringLiteral("System");
        const QString placement = QStringLiteral("Placement");
        ini.WriteInteger(system, QStringLiteral("Schrift"), 81);
        ++writesDone;
        ini.WriteInteger(system, QStringLiteral("FontIdx"), 3);
        ++writesDone;
        ini.WriteInteger(placement, QStringLiteral("Top"), 10);
        ++writesDone;
        ini.WriteInteger(placement, QStringLiteral("Left"), 20);
        ++writesDone;
        ini.Close();
    } catch (const SettingsWriteError& error) {
        return error.Message();
    }
    return QString();
}

// Takes the path as it was handed to IniFile. For a link the expected message therefore names the
// link, not the file behind it.
[[nodiscard]] QString WriteErrorFor(const QString& path) {
    return QStringLiteral("In ") + path + QStringLiteral(" kann nicht geschrieben werden");
}

// Acts as another user for its lifetime (root only); the saved user ID lets root come back.
class OtherUser {
public:
    // Only the effective user ID changes, the group ID stays root's. Without the privilege the
    // call fails, Switched() returns false and the destructor has nothing to undo.
    OtherUser()
        : m_switched(::seteuid(kOtherUser) == 0) {}
    ~OtherUser() {
        // Going on as the wrong user would falsify the tests that follow, so a failed return ends
        // the whole run.
        if (m_switched && ::seteuid(0) != 0)
            qFatal("cannot return to root");
    }
    // A copy would return to root when it is destroyed, while the original is still meant to be
    // acting as the other user.
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    [[nodiscard]] bool Switched() const { return m_switched; }

private:
    bool m_switched;
};

// Limits the size of files this process may write, so that writing fails part of the way
// through, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ kills the process. Once it is ignored, a write beyond the limit fails
        // with an ordinary error that the code under test can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit limited = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without being root. The limit covers regular files written anywhere in
        // the process, including redirected test output, so keep its scope short.
        limited.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        // Restored after the limit, so that the signal is still ignored for as long as the limit
        // is in force.
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    [[nodiscard]] bool Active() const { return m_active; }

private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

// Sets the umask for its lifetime.
class Umask {
public:
    // umask returns the previous mask while setting the new one, so a single call both saves and
    // changes it. The mask belongs to the process, not to this object.
    explicit Umask(mode_t mask)
        : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

// The values differ from those SaveSettings writes (80 against 81, 4 against 3) and from the read
// default 53, so a result shows where it came from. No test writes to [RS232], so its survival
// shows that a save keeps foreign sections.
const QByteArray kOldFile = CrLfLines({"[System]", "Schrift=80", "FontIdx=4", "[RS232]", "Port=1"});

} // namespace

// What keeps the settings file from ever being lost: write protection, atomic replacement,
// permissions and owner, symbolic links, and files that are no settings files at all.
class TestIniFileSafety : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeProtection_data();
    void writeProtection();
    void otherUsersGetTheSystemsAccessCheck_data();
    void otherUsersGetTheSystemsAccessCheck();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void saveReplacesInsteadOfRewriting();
    void readingNeverRewrites();

    void permissionsKept_data();
    void permissionsKept();
    void ownerKept();
    void newFileFollowsUmask_data();
    void newFileFollowsUmask();

    void writesThroughSymbolicLink_data();
    void writesThroughSymbolicLink();
    void symbolicLinkLoop();
    void namedPipeInsteadOfFile();
    void oversizedFile();

private:
    [[nodiscard]] QString Path(const QString& relative) const { return m_dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls init() and cleanup() around each data row, so every row starts with an empty
// directory of its own.
void TestIniFileSafety::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Also runs after a failed QVERIFY has left a test halfway, which is why modes are restored here
// and not only at the end of the tests.
void TestIniFileSafety::cleanup() {
    // Directories made read-only by a test must be writable again to be removed.
    QDirIterator it(m_dir->path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        (void)SetMode(it.next(), 0700);
    (void)SetMode(m_dir->path(), 0700);
    // Destroying the object deletes the tree, so this has to follow the mode changes.
    m_dir.reset();
}

void TestIniFileSafety::writeProtection_data() {
    QTest::addColumn<int>("fileMode"); // -1: no file
    QTest::addColumn<int>("directoryMode");
    QTest::addColumn<bool>("viaLink");

    // None of these has any write permission bit, which stops root too.
    QTest::newRow("file 0444") << 0444 << 0755 << false;
    QTest::newRow("file 0400") << 0400 << 0755 << false;
    QTest::newRow("file 0555") << 0555 << 0755 << false;
    QTest::newRow("file 0000") << 0000 << 0755 << false;
    // The file itself is writable here. The save is still refused because replacing a file means
    // creating and renaming entries in its directory.
    QTest::newRow("directory 0555") << 0644 << 0555 << false;
    QTest::newRow("directory 0555, no file yet") << -1 << 0555 << false;
    // With search permission alone, the file can be reached by name but the directory can be
    // neither listed nor changed.
    QTest::newRow("directory 0111") << 0644 << 0111 << false;
    // The link lies in the writable temporary directory, so only the mode of the target or of the
    // target's directory can cause the refusal.
    QTest::newRow("link to file 0444") << 0444 << 0755 << true;
    QTest::newRow("link into directory 0555") << 0644 << 0555 << true;
}

void TestIniFileSafety::writeProtection() {
    QFETCH(int, fileMode);
    QFETCH(int, directoryMode);
    QFETCH(bool, viaLink);

    const QString directory = Path(QStringLiteral("ini"));
    const QString file = directory + QStringLiteral("/Zeigwort.ini");
    QVERIFY(QDir().mkpath(directory));
    if (fileMode >= 0) {
        QVERIFY(WriteBytes(file, kOldFile));
        QVERIFY(SetMode(file, fileMode));
    }
    QString path = file;
    if (viaLink) {
        path = Path(QStringLiteral("Zeigwort.ini"));
        QVERIFY(MakeLink(file, path));
    }
    // Comes last, because an ordinary user could not create the file in a directory that is
    // already read-only.
    QVERIFY(SetMode(directory, directoryMode));

    int writesDone = -1;
    QCOMPARE(SaveSettings(path, writesDone), WriteErrorFor(path));
    // The refusal has to come with the first write and not at Close(), so that the caller learns
    // of it before any value is accepted.
    QCOMPARE(writesDone, 0);

    // Needed before listing: an ordinary user cannot read the entries of a directory with mode
    // 0111.
    QVERIFY(SetMode(directory, 0755));
    // An exact list also shows that no temporary file was left behind, and that no file appeared
    // where there was none.
    QCOMPARE(Entries(directory),
             fileMode >= 0 ? QStringList{QStringLiteral("Zeigwort.ini")} : QStringList());
    if (fileMode >= 0) {
        // Compared before the mode is opened up, which is in turn needed to read a file with mode
        // 0000 as an ordinary user.
        QCOMPARE(ModeOf(file), fileMode);
        QVERIFY(SetMode(file, 0644));
        QCOMPARE(ReadBytes(file), kOldFile);
    }
    if (viaLink)
        QCOMPARE(LinkTarget(path), file);
}

void TestIniFileSafety::otherUsersGetTheSystemsAccessCheck_data() {
    // Permissions of the user the test acts as; the files always keep some write bit, so the
    // system's own access check is what decides.
    QTest::addColumn<int>("fileAccess");
    // Both access columns are single octal digits: 4 for read, 2 for write, 1 for search. A
    // directory with 5 can be entered and listed but takes no new entries.
    QTest::addColumn<int>("directoryAccess");
    QTest::addColumn<bool>("writable");

    QTest::newRow("file read-only for the user") << 4 << 7 << false;
    QTest::newRow("directory read-only for the user") << 6 << 5 << false;
    QTest::newRow("file write-only: what cannot be read is not replaced") << 2 << 7 << false;
    QTest::newRow("file and directory writable") << 6 << 7 << true;
}

void TestIniFileSafety::otherUsersGetTheSystemsAccessCheck() {
    QFETCH(int, fileAccess);
    QFETCH(int, directoryAccess);
    QFETCH(bool, writable);

    // Root acts as another user on root's files (the group and other classes: the other user
    // keeps root's group ID); anybody else acts on files of their own (the owner class), with a
    // group write bit to spare.
    const bool root = IsRoot();
    // For access 4, root gets 0700 | 0040 | 0004 = 0744, and the other user is judged by the last
    // two digits. Anybody else gets 0400 | 0020 = 0420, where the owner digit decides and the
    // group bit is the spare write bit.
    const auto mode = [root](int access) {
        return root ? 0700 | (access << 3) | access : (access << 6) | 0020;
    };
    const QString directory = Path(QStringLiteral("ini"));
    const QString file = directory + QStringLiteral("/Zeigwort.ini");
    QVERIFY(QDir().mkpath(directory));
    QVERIFY(WriteBytes(file, kOldFile));
    QVERIFY(SetMode(file, mode(fileAccess) & 0777));
    QVERIFY(SetMode(directory, mode(directoryAccess) | (root ? 0 : 0100)));
    // QTemporaryDir creates its directory for the owner alone. Without search permission for
    // others, the other user could not even reach the files and each row would fail for the wrong
    // reason.
    QVERIFY(SetMode(m_dir->path(), 0711));

    int writesDone = -1;
    QString message;
    {
        // The block ends right after the save, which returns the process to root before the modes
        // are changed and the files read below.
        std::unique_ptr<OtherUser> other;
        if (root) {
            other = std::make_unique<OtherUser>();
            QVERIFY(other->Switched());
        }
        message = SaveSettings(file, writesDone);
    }

    QVERIFY(SetMode(directory, 0755));
    QCOMPARE(Entries(directory), QStringList{QStringLiteral("Zeigwort.ini")});
    QVERIFY(SetMode(file, 0644));
    if (writable) {
        QCOMPARE(message, QString());
        QCOMPARE(writesDone, 4);
        const IniFile ini(file);
        // Left is the last value SaveSettings writes and Port comes from the old file, so together
        // they show a complete save that merged with the existing content.
        QCOMPARE(ini.ReadInteger(QStringLiteral("Placement"), QStringLiteral("Left"), 0), 20);
        QCOMPARE(ini.ReadInteger(QStringLiteral("RS232"), QStringLiteral("Port"), 0), 1);
    } else {
        QCOMPARE(message, WriteErrorFor(file));
        QCOMPARE(writesDone, 0);
        QCOMPARE(ReadBytes(file), kOldFile);
    }
}

void TestIniFileSafety::failedSaveLeavesTheOldFile_data() {
    QTest::addColumn<bool>("close");

    QTest::newRow("Close() reports it") << true;
    QTest::newRow("destructor stays silent") << false;
}

void TestIniFileSafety::failedSaveLeavesTheOldFile() {
    QFETCH(bool, close);

    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    QVERIFY(SetMode(path, 0640));
    bool thrown = false;
    {
        // Held by pointer so that the destructor can be run at a chosen moment, while the size
        // limit is still in force.
        auto ini = std::make_unique<IniFile>(path);
        // Far more than the 4096 bytes allowed below, so the save breaks off partway. The text is
        // set before the limit exists, leaving the failure to the save itself.
        ini->WriteString(QStringLiteral("Tafel"), QStringLiteral("Zeile1_Text"),
                         QString(100000, u'x'));
        const FileSizeLimit limit(4096);
        QVERIFY(limit.Active());
        if (close) {
            try {
                ini->Close();
            } catch (const SettingsWriteError& error) {
                // A wrong message leaves the flag false, so the comparison below checks both the
                // exception and its text.
                thrown = error.Message() == WriteErrorFor(path);
            }
        }
        // Must be explicit: locals are destroyed in reverse order, so the limit would be lifted
        // first and the destructor would then save the long text without hindrance. In the row
        // without Close() this is the only attempt to save, and its failure must not escape as an
        // exception.
        ini.reset();
    }
    QCOMPARE(thrown, close);
    QCOMPARE(ReadBytes(path), kOldFile);
    QCOMPARE(ModeOf(path), 0640);
    // The partly written data must be gone as well, not just kept apart from the settings file.
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("Zeigwort.ini")});

    // Nothing is left over that would stop the next save.
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }
    QCOMPARE(ReadBytes(path), QByteArray(kOldFile).replace("Schrift=80", "Schrift=90"));
}

void TestIniFileSafety::saveReplacesInsteadOfRewriting() {
    // The old file is never opened for writing: whoever holds it open, and whatever
    // happens during the save, sees it whole. The new content arrives by a rename.
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    const ino_t oldInode = StatOf(path).st_ino;
    QFile oldFile(path);
    // Keeping the file open also keeps its inode in use. Otherwise the system could give the same
    // number to the new file, and the inode comparison below would fail by chance.
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }
    // Nothing was read before the save, so this reads the old inode through the old handle. A
    // rewrite in place would show the new content or a truncated file.
    QCOMPARE(oldFile.readAll(), kOldFile);
    QVERIFY(StatOf(path).st_ino != oldInode);
    QCOMPARE(ReadBytes(path), QByteArray(kOldFile).replace("Schrift=80", "Schrift=90"));
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("Zeigwort.ini")});
}

void TestIniFileSafety::readingNeverRewrites() {
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    // With no write bit set, an attempt to save would be refused with an exception, so Close() has
    // to notice that nothing changed.
    QVERIFY(SetMode(path, 0444));
    const struct stat before = StatOf(path);
    {
        IniFile ini(path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 80);
        QVERIFY(ini.SectionExists(QStringLiteral("RS232")));
        ini.Close();
    }
    const struct stat after = StatOf(path);
    // A changed inode would reveal a replacement, a changed modification time a rewrite in place.
    // The nanoseconds matter because the whole test can finish within one second.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(ReadBytes(path), kOldFile);
}

void TestIniFileSafety::permissionsKept_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rootOnly");

    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0660") << 0660 << false;
    QTest::newRow("0755") << 0755 << false;
    QTest::newRow("02664") << 02664 << true;
    // For root any write bit will do, as for root on Windows any file without the read-only
    // attribute will.
    QTest::newRow("0464") << 0464 << true;
    // The owner has no access at all here, and with 0200 none to read. Only root can both load and
    // replace such files.
    QTest::newRow("0042") << 0042 << true;
    QTest::newRow("0200") << 0200 << true;
}

void TestIniFileSafety::permissionsKept() {
    QFETCH(int, mode);
    QFETCH(bool, rootOnly);

    if (rootOnly && !IsRoot())
        QSKIP("only root may write or set this mode");
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    QVERIFY(SetMode(path, mode));
    // Confirms the starting point: the system may silently drop the set-group-ID bit although
    // chmod reports success.
    QCOMPARE(ModeOf(path), mode);
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }
    QCOMPARE(ModeOf(path), mode);
    QCOMPARE(ReadBytes(path), QByteArray(kOldFile).replace("Schrift=80", "Schrift=90"));
}

void TestIniFileSafety::ownerKept() {
    if (!IsRoot())
        QSKIP("only root may give a file to another owner");
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    // Plain numbers that need no account on the system. They differ from each other, so user and
    // group mixed up would be noticed.
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 4242, 4343), 0);
    {
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }
    const struct stat after = StatOf(path);
    QCOMPARE(after.st_uid, uid_t(4242));
    QCOMPARE(after.st_gid, gid_t(4343));
    QCOMPARE(ReadBytes(path), QByteArray(kOldFile).replace("Schrift=80", "Schrift=90"));
}

// The expected mode is 0666 without the bits of the mask: for 027 that is 0666 & ~0027 = 0640.
void TestIniFileSafety::newFileFollowsUmask_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");

    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("027") << 027 << 0640;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void TestIniFileSafety::newFileFollowsUmask() {
    QFETCH(int, mask);
    QFETCH(int, mode);

    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    {
        // Declared before the IniFile, so the mask is still in force when that is destroyed, and
        // it is restored before the check.
        const Umask restrictedMask{mode_t(mask)};
        IniFile ini(path);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }
    QCOMPARE(ModeOf(path), mode);
}

void TestIniFileSafety::writesThroughSymbolicLink_data() {
    QTest::addColumn<QString>("linkTarget"); // as stored in the link
    QTest::addColumn<QString>("via");        // a link in between, if any
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("linkDirectoryReadOnly");

    // "@" stands for the temporary directory, which does not exist yet when the rows are built,
    // because init() runs later. The test fills it in.
    QTest::newRow("absolute") << QStringLiteral("@/ziel/Zeigwort.ini") << QString() << true
                              << false;
    QTest::newRow("relative") << QStringLiteral("../ziel/Zeigwort.ini") << QString() << true
                              << false;
    // Gives links/Zeigwort.ini -> zwischen.ini -> ../ziel/Zeigwort.ini, so following just one link
    // would end at another link.
    QTest::newRow("chain of links") << QStringLiteral("zwischen.ini")
                                    << QStringLiteral("../ziel/Zeigwort.ini") << true << false;
    // Succeeds only if the new file is created beside the target. Creating it beside the link
    // would be refused to an ordinary user.
    QTest::newRow("link in a read-only directory")
        << QStringLiteral("../ziel/Zeigwort.ini") << QString() << true << true;
    QTest::newRow("dangling link")
        << QStringLiteral("../ziel/Zeigwort.ini") << QString() << false << false;
}

void TestIniFileSafety::writesThroughSymbolicLink() {
    QFETCH(QString, linkTarget);
    QFETCH(QString, via);
    QFETCH(bool, targetExists);
    QFETCH(bool, linkDirectoryReadOnly);

    linkTarget.replace(QStringLiteral("@"), m_dir->path());
    const QString links = Path(QStringLiteral("links"));
    const QString target = Path(QStringLiteral("ziel/Zeigwort.ini"));
    const QString link = links + QStringLiteral("/Zeigwort.ini");
    QVERIFY(QDir().mkpath(links));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("ziel"))));
    if (targetExists) {
        QVERIFY(WriteBytes(target, kOldFile));
        QVERIFY(SetMode(target, 0640));
    }
    QVERIFY(MakeLink(linkTarget, link));
    if (!via.isEmpty())
        QVERIFY(MakeLink(via, links + QLatin1Char('/') + linkTarget));
    // Taken before the save, so that a stray file beside the link, or a lost intermediate link,
    // shows up as a difference.
    const QStringList linkEntries = Entries(links);
    if (linkDirectoryReadOnly)
        QVERIFY(SetMode(links, 0555));

    {
        IniFile ini(link);
        QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53),
                 targetExists ? 80 : 53);
        ini.WriteInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 90);
        ini.Close();
    }

    // The link must still hold the same text. A rename onto the link itself would have put a
    // regular file in its place, and LinkTarget would return a null string.
    QCOMPARE(LinkTarget(link), linkTarget);
    QCOMPARE(Entries(links), linkEntries);
    QCOMPARE(Entries(Path(QStringLiteral("ziel"))), QStringList{QStringLiteral("Zeigwort.ini")});
    if (targetExists) {
        QCOMPARE(ReadBytes(target), QByteArray(kOldFile).replace("Schrift=80", "Schrift=90"));
        QCOMPARE(ModeOf(target), 0640);
    } else {
        // With a dangling link the target is created and holds just the one value written, with CR
        // LF line ends.
        QCOMPARE(ReadBytes(target), QByteArray("[System]\r\nSchrift=90\r\n"));
    }
    const IniFile ini(link);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 90);
}

void TestIniFileSafety::symbolicLinkLoop() {
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    // Two links that point at each other, so resolving either never reaches a file. Reading has to
    // give the default, and writing has to fail without replacing a link.
    QVERIFY(MakeLink(QStringLiteral("schleife.ini"), path));
    QVERIFY(MakeLink(QStringLiteral("Zeigwort.ini"), Path(QStringLiteral("schleife.ini"))));
    const QStringList entries = Entries(m_dir->path());

    const IniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 53);
    int writesDone = -1;
    QCOMPARE(SaveSettings(path, writesDone), WriteErrorFor(path));
    QCOMPARE(writesDone, 0);
    QCOMPARE(Entries(m_dir->path()), entries);
    QCOMPARE(LinkTarget(path), QStringLiteral("schleife.ini"));
}

void TestIniFileSafety::namedPipeInsteadOfFile() {
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);

    // Opening a pipe for reading would wait for a writer that never comes.
    const IniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 53);
    int writesDone = -1;
    // The pipe has owner write permission, so the refusal has to come from the kind of file and
    // not from its mode.
    QCOMPARE(SaveSettings(path, writesDone), WriteErrorFor(path));
    QVERIFY(S_ISFIFO(StatOf(path).st_mode));
}

void TestIniFileSafety::oversizedFile() {
    // Far larger than any settings file: not read into memory, and not replaced by the little
    // that could be written without reading it.
    const QString path = Path(QStringLiteral("Zeigwort.ini"));
    QVERIFY(WriteBytes(path, kOldFile));
    const qint64 size = qint64(65) * 1024 * 1024;
    // Growing the file keeps the old lines at its start and adds zero bytes. Schrift=80 is
    // therefore still there, and reading 53 shows that not even the beginning was used.
    QVERIFY(QFile::resize(path, size)); // sparse: costs no disk space

    const IniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("System"), QStringLiteral("Schrift"), 53), 53);
    int writesDone = -1;
    QCOMPARE(SaveSettings(path, writesDone), WriteErrorFor(path));
    // The unchanged size shows that the file was neither truncated nor replaced by the few new
    // values.
    QCOMPARE(QFileInfo(path).size(), size);
    QCOMPARE(Entries(m_dir->path()), QStringList{QStringLiteral("Zeigwort.ini")});
}

// The tests need no application object or event loop. The moc output is included below because the
// Q_OBJECT class is defined in a source file instead of a header.
QTEST_APPLESS_MAIN(TestIniFileSafety)
#include "test_inifilesafety.moc"
