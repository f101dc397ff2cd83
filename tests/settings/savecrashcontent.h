#pragma once

#include "core/zeigworterror.h"
#include "prediction/userwords.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"
#include "settings/textlistfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the save-crash test and its saving process write, for each kind of file the program
// replaces whole: some 30 KB whose every entry names the generation of the save, so that a file
// mixed from two saves shows. Each is saved, and read back at the next start, through the
// program's own code for that file.
namespace SaveCrashContent {

enum class Kind {
    Settings,     // Zeigwort.ini
    LearnedWords, // the learned words of word prediction
    TextList,     // the saved sentences and the history, written alike
};

struct KindInfo {
    Kind kind;
    const char* name; // on the saving process's command line, and the test's data tag
    const char* fileName;
};

inline constexpr KindInfo kKinds[] = {
    {Kind::Settings, "settings", "Zeigwort.ini"},
    {Kind::LearnedWords, "userwords", "Zeigwort-Woerter.txt"},
    {Kind::TextList, "textlist", "Zeigwort-Verlauf.txt"},
};

[[nodiscard]] inline std::optional<Kind> KindNamed(const QString& name) {
    for (const KindInfo& info : kKinds) {
        if (name == QLatin1String(info.name))
            return info.kind;
    }
    return std::nullopt;
}

[[nodiscard]] inline const KindInfo& InfoOf(Kind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind)
            return info;
    }
    return kKinds[0];
}

[[nodiscard]] inline QString NameOf(Kind kind) {
    return QString::fromLatin1(InfoOf(kind).name);
}

[[nodiscard]] inline QString FileName(Kind kind) {
    return QString::fromLatin1(InfoOf(kind).fileName);
}

struct Entry {
    QString section;
    QString key;
    QString value;
};

inline constexpr int kRows = 300;

[[nodiscard]] inline QList<Entry> Entries(int generation) {
    const QString number = QString::number(generation);
    QList<Entry> entries;
    entries.append({QStringLiteral("System"), QStringLiteral("Generation"), number});
    for (int row = 1; row <= kRows; ++row) {
        entries.append({QStringLiteral("Tafel"), QStringLiteral("Zeile%1_Text").arg(row),
                        QStringLiteral("Generation %1 Zeile %2;ja;nein;bitte;danke;Gr\u00fc\u00dfe;"
                                       "Tsch\u00fc\u00df;\u20ac")
                            .arg(number)
                            .arg(row)});
    }
    entries.append({QStringLiteral("Tafel"), QStringLiteral("Generation"), number});
    return entries;
}

// Words and the pairs between them, as writing a long text teaches them; every word names the
// generation, and some recur, so that counts and pairs vary too.
[[nodiscard]] inline UserWords LearnedWords(int generation) {
    UserWords words;
    QString previous;
    for (int row = 1; row <= 2 * kRows; ++row) {
        const QString word = row % 7 == 0 ? QStringLiteral("Gr\u00fc\u00dfe%1").arg(generation)
                                          : QStringLiteral("Wort%1Gen%2").arg(row).arg(generation);
        words.Learn(word, previous);
        previous = word;
    }
    return words;
}

[[nodiscard]] inline QStringList Texts(int generation) {
    QStringList texts;
    for (int row = 1; row <= kRows; ++row) {
        texts.append(QStringLiteral("Generation %1 Satz %2: Gr\u00fc\u00dfe aus der "
                                    "Stra\u00dfe, 5 \u20ac")
                         .arg(generation)
                         .arg(row));
    }
    return texts;
}

// Saves the content of that generation as the program saves such a file; the error, or an
// empty string once the file is replaced.
[[nodiscard]] inline QString Save(Kind kind, const QString& path, int generation) {
    switch (kind) {
    case Kind::Settings:
        try {
            IniFile ini(path);
            for (const Entry& entry : Entries(generation))
                ini.WriteString(entry.section, entry.key, entry.value);
            ini.Close();
        } catch (const SettingsWriteError& error) {
            return error.Message();
        }
        return {};
    case Kind::LearnedWords:
        return UserWordsFile::Write(path, LearnedWords(generation))
                   ? QString()
                   : QStringLiteral("%1 cannot be replaced").arg(path);
    case Kind::TextList:
        return TextListFile::Write(path, Texts(generation))
                   ? QString()
                   : QStringLiteral("%1 cannot be replaced").arg(path);
    }
    return QStringLiteral("unknown kind");
}

// The bytes of a save of that generation: every save writes the same entries in the same
// order, so they do not depend on what the file held before.
[[nodiscard]] inline QByteArray Expected(Kind kind, int generation) {
    switch (kind) {
    case Kind::Settings: {
        IniDocument document;
        for (const Entry& entry : Entries(generation))
            document.SetValue(entry.section, entry.key, entry.value);
        return document.Serialize();
    }
    case Kind::LearnedWords:
        return LearnedWords(generation).Serialize();
    case Kind::TextList: {
        QByteArray bytes;
        for (const QString& text : Texts(generation))
            bytes += text.toUtf8() + '\n';
        return bytes;
    }
    }
    return {};
}

// Whether the next start reads the file as the content of that generation.
[[nodiscard]] inline bool ReadsBackAs(Kind kind, const QString& path, int generation) {
    switch (kind) {
    case Kind::Settings:
        return IniFile(path).ReadInteger(QStringLiteral("Tafel"), QStringLiteral("Generation"),
                                         -1) == generation;
    case Kind::LearnedWords: {
        const UserWordsFile read = UserWordsFile::Read(path);
        return read.status == UserWordsFile::Status::Read &&
               read.words.Serialize() == Expected(kind, generation);
    }
    case Kind::TextList: {
        using Status = TextListFile::ReadResult::Status;
        const TextListFile::ReadResult history = TextListFile::ReadHistory(path);
        const TextListFile::ReadResult sentences = TextListFile::ReadSentences(path);
        return history.status == Status::Read && history.texts == Texts(generation) &&
               sentences.status == Status::Read && sentences.texts == Texts(generation);
    }
    }
    return false;
}

} // namespace SaveCrashContent
