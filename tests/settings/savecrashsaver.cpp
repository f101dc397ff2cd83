// Saves the settings file over and over through the program's own write path until it is
// killed: generation after generation, each announced on stdout once its save has completed.
//   savecrashsaver <path> <first generation>
#include "settings/inifile.h"

#include "core/zeigworterror.h"
#include "savecrashcontent.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    bool ok = false;
    int generation = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++generation) {
        try {
            IniFile ini(path);
            for (const SaveCrashContent::Entry& entry : SaveCrashContent::Entries(generation))
                ini.WriteString(entry.section, entry.key, entry.value);
            ini.Close();
        } catch (const SettingsWriteError& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
            return 1;
        }
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
