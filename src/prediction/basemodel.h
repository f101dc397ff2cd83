#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The base data of word prediction, read once and then shared read-only between threads:
// words with their frequency, in the form they are usually written, and frequent word pairs.
//
// The file is UTF-8 text, one entry a line, fields separated by tabs:
//   # Zeigwort-Grunddaten 1             the first line
//   # Beschreibung: <text>              what the data is, shown to the carer (may repeat)
//   # <anything>                        a comment
//   W <word> <count> [!]                a word as usually written; "!" marks an offensive word,
//                                       offered only once the user has written it
//   P <first> <second> <count>          a word pair, both words as usually written
// Counts are positive integers. Words are told apart by their case-folded form.
class BaseModel {
public:
    // No value for bytes that are not such a file.
    [[nodiscard]] static std::shared_ptr<const BaseModel> Parse(const QByteArray& bytes);
    // The data built into the program.
    [[nodiscard]] static std::shared_ptr<const BaseModel> LoadBuiltIn();

    [[nodiscard]] QString Description() const;
    [[nodiscard]] int WordCount() const;
    [[nodiscard]] int PairCount() const;

    // The implementation's tables stay out of this header.
    struct Data;
    explicit BaseModel(std::unique_ptr<Data> data);
    ~BaseModel();
    [[nodiscard]] const Data& Tables() const { return *m_data; }

private:
    std::unique_ptr<Data> m_data;
};
