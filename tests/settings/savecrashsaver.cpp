// Saves one kind of file over and over through the program's own write path until it is
// killed: generation after generation, each announced on stdout once its save has completed.
//   savecrashsaver <kind> <path> <first generation>
// where kind is one of the names in SaveCrashContent::kKinds.
#include "savecrashcontent.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::optional<SaveCrashContent::Kind> kind =
        SaveCrashContent::KindNamed(QString::fromLocal8Bit(argv[1]));
    const QString path = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    int generation = QString::fromLocal8Bit(argv[3]).toInt(&ok);
    if (!kind || !ok)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++generation) {
        const QString error = SaveCrashContent::Save(*kind, path, generation);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
