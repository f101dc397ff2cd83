#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The words and word pairs the user has written, how often, and how lately. They are kept in
// a file beside the settings file:
//   # Zeigwort-Gelernt 1
//   W <word> <count> <last use>
//   P <first> <second> <count> <last use>
// with tabs between fields; "last use" numbers the learning steps, so that a later one is
// larger.
class UserWords {
public:
    UserWords();
    ~UserWords();
    UserWords(const UserWords&);
    UserWords& operator=(const UserWords&);
    UserWords(UserWords&&) noexcept;
    UserWords& operator=(UserWords&&) noexcept;

    // Beyond these, the words and pairs used least lately are forgotten.
    static constexpr int MaxWords = 20000;
    static constexpr int MaxPairs = 50000;

    // One use of a word as written, after `previous` (empty when it began a sentence).
    void Learn(const QString& word, const QString& previous);
    void Clear();
    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] int WordCount() const;
    [[nodiscard]] int PairCount() const;

    [[nodiscard]] QByteArray Serialize() const;
    // No value for bytes that are not such a file.
    [[nodiscard]] static std::optional<UserWords> Parse(const QByteArray& bytes);

    struct Data;
    [[nodiscard]] const Data& Tables() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};

// Reading the file: a file that cannot be read as one is set aside under a new name (never
// deleted), and the words start empty.
struct UserWordsFile {
    enum class Status { Missing, Read, SetAside, Unreadable };
    Status status = Status::Missing;
    UserWords words;
    QString setAsideAs; // where a corrupt file now lies (SetAside)

    [[nodiscard]] static UserWordsFile Read(const QString& path);
    // Replaces the file whole, as the settings file is replaced; false when it cannot.
    [[nodiscard]] static bool Write(const QString& path, const UserWords& words);
};
