#pragma once

#include <QList>
#include <QStringList>

// The board's first row: the three items that change the output text ("_", "Lösche Buchstabe",
// "Lösche Wort") and, as the user chose them, the extra items "Sprechen", "Schneller",
// "Langsamer", "Merken", "Nochmal", "Kopieren" and "Senden", in this order. The extras stand on
// a line of their own under the three, which keeps those in their places; selecting one of them
// leaves the output text as it was.
class ControlRow {
public:
    // What an item of the row is, which decides what selecting it does; None beyond the row.
    enum class Kind {
        Space,
        DeleteLetter,
        DeleteWord,
        Speak,
        Faster,
        Slower,
        Remember,
        Again,
        Copy,
        Send,
        None
    };

    // The extra items chosen.
    struct Extras {
        bool speak = false;
        bool tempo = false; // "Schneller" and "Langsamer"
        bool remember = false;
        bool again = false;
        bool copy = false;
        bool send = false;
    };

    // The index of the first extra item in the row.
    static constexpr int FirstExtra = 3;

    ControlRow(bool speak, bool tempo);
    explicit ControlRow(const Extras& extras);

    // The three items every control row starts with.
    [[nodiscard]] static QStringList BasicTexts();
    [[nodiscard]] static QString Text(Kind kind);

    // Every item of the row, the three first.
    [[nodiscard]] QStringList Texts() const;
    [[nodiscard]] bool HasExtras() const { return m_kinds.size() > FirstExtra; }
    [[nodiscard]] Kind At(int index) const;

private:
    QList<Kind> m_kinds;
};
