/*
 * Asks the system afresh on each call and keeps nothing in between: the device list comes from
 * /dev, facts about a terminal from sysfs, the lines of an open port from an ioctl. Devices()
 * takes one listing and the console names and runs both through DevicesNamed() once per kind,
 * which filters and sorts them.
 */
#include "platform/serial/comport.h"
#include "platform/serial/serialsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString SysfsTty(const QString& name) {
    return QStringLiteral("/sys/class/tty/") + name;
}

// A ttyS the kernel reserved without a UART behind it reports type 0 (unknown).
bool IsPhantomUart(const QString& name) {
    QFile type(SysfsTty(name) + QStringLiteral("/type"));
    if (!type.open(QIODevice::ReadOnly))
        return false;
    return type.readAll().trimmed() == "0";
}

// The kernel writes its messages to a serial console: no place for switches, and slowing it to
// 300 baud would slow the whole system.
QStringList ConsoleTerminals() {
    QFile active(SysfsTty(QStringLiteral("console/active")));
    if (!active.open(QIODevice::ReadOnly))
        return {};
    // The list ends in a newline, which simplified() drops; otherwise the last name would match no
    // device. "tty0 ttyS0\n" gives tty0 and ttyS0.
    return QString::fromLatin1(active.readAll())
        .simplified()
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The devices of one kind by number, out of one listing of /dev.
QStringList DevicesNamed(const QString& prefix, const QStringList& names,
                         const QStringList& consoles) {
    // The prefix and digits only, compared by hand: a regular expression would load and compile
    // its engine at start for this one listing.
    QList<std::pair<int, QString>> found;
    for (const QString& name : names) {
        // The bare prefix has to go here: all_of is true for no digits at all and would let it in
        // as number 0.
        if (!name.startsWith(prefix) || name.size() == prefix.size())
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size());
        if (std::all_of(digits.begin(), digits.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            found.append({digits.toInt(), name});
    }
    // Pairs compare by number first, so ttyS2 comes before ttyS10, which sorting by name would
    // turn round.
    std::sort(found.begin(), found.end());
    QStringList devices;
    for (const auto& [number, name] : found) {
        // Whatever is left out moves the later ones up: with ttyS0 a console, ttyS1 takes its
        // place in the list.
        if (consoles.contains(name) || (prefix == QLatin1String("ttyS") && IsPhantomUart(name)))
            continue;
        devices << QStringLiteral("/dev/") + name;
    }
    return devices;
}
} // namespace

namespace SerialSystem {

QStringList Devices() {
    // QDir counts device nodes as neither files nor directories and lists them only with System.
    const QStringList names = QDir(QStringLiteral("/dev")).entryList(QDir::System);
    const QStringList consoles = ConsoleTerminals();
    return DevicesNamed(QStringLiteral("ttyS"), names, consoles) +
           DevicesNamed(QStringLiteral("ttyUSB"), names, consoles) +
           DevicesNamed(QStringLiteral("ttyACM"), names, consoles);
}

int ModemLines(qintptr handle) {
    int bits = 0;
    // 0 is a valid answer, all lines off, so a failure needs the -1.
    if (handle < 0 || ::ioctl(int(handle), TIOCMGET, &bits) < 0)
        return -1;
    int lines = 0;
    if (bits & TIOCM_CTS)
        lines |= MsCts;
    if (bits & TIOCM_DSR)
        lines |= MsDsr;
    if (bits & TIOCM_RNG)
        lines |= MsRing;
    if (bits & TIOCM_CAR)
        lines |= MsDcd;
    return lines;
}

qintptr DuplicateHandle(qintptr handle) {
    // Both descriptors refer to the same open port, but each is closed on its own.
    return handle < 0 ? -1 : ::fcntl(int(handle), F_DUPFD_CLOEXEC, 0);
}

void CloseDuplicate(qintptr handle) {
    if (handle >= 0)
        ::close(int(handle));
}

QString PermissionProblem(const QString& device) {
    const QByteArray path = QFile::encodeName(device);
    // O_NONBLOCK keeps the open from waiting for a carrier, O_NOCTTY keeps the port from becoming
    // the controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != EACCES && errno != EPERM)
        return {};
    QString group = QStringLiteral("dialout");
    struct stat status {};
    // stat() needs no rights on the device itself, so the owning group can be found even after the
    // refusal; if not, dialout stays.
    if (::stat(path.constData(), &status) == 0) {
        if (const struct group* owner = ::getgrgid(status.st_gid))
            group = QString::fromLocal8Bit(owner->gr_name);
    }
    return QStringLiteral("Keine Berechtigung für %1. Abhilfe: den Benutzer in die Gruppe "
                          "„%2“ aufnehmen (als root: adduser BENUTZERNAME %2), dann ab- und "
                          "wieder anmelden.")
        .arg(device, group);
}

bool CtsAlwaysOn(const QString& device) {
    // Follows links, so that an alias gets the name sysfs knows; a device that does not exist
    // gives an empty one.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    const QString driver =
        QFileInfo(SysfsTty(name) + QStringLiteral("/device/driver")).canonicalFilePath();
    if (!driver.isEmpty())
        return QFileInfo(driver).fileName() == QLatin1String("cdc_acm");
    return name.startsWith(QLatin1String("ttyACM"));
}

} // namespace SerialSystem
