/*
 * Builds the row once, in the constructor, as a list of kinds. Texts and At both read that list,
 * so the position of a text in Texts is the index At expects.
 */
#include "text/controlrow.h"

#include "text/selectrule.h"

namespace {
// FirstExtra must equal the number of entries here: HasExtras compares the row's size with it.
constexpr ControlRow::Kind BasicKinds[] = {ControlRow::Kind::Space, ControlRow::Kind::DeleteLetter,
                                           ControlRow::Kind::DeleteWord};
} // namespace

// The four extras not named here stay off.
ControlRow::ControlRow(bool speak, bool tempo)
    : ControlRow(Extras{.speak = speak, .tempo = tempo}) {}

ControlRow::ControlRow(const Extras& extras) {
    for (Kind kind : BasicKinds)
        m_kinds << kind;
    if (extras.speak)
        m_kinds << Kind::Speak;
    // One flag adds two items, which shifts those after them: with speak, tempo and copy on, Speak
    // is 3, Faster 4, Slower 5 and Copy 6.
    if (extras.tempo)
        m_kinds << Kind::Faster << Kind::Slower;
    if (extras.remember)
        m_kinds << Kind::Remember;
    if (extras.again)
        m_kinds << Kind::Again;
    if (extras.copy)
        m_kinds << Kind::Copy;
    if (extras.send)
        m_kinds << Kind::Send;
}

QStringList ControlRow::BasicTexts() {
    QStringList texts;
    for (Kind kind : BasicKinds)
        texts << Text(kind);
    return texts;
}

QString ControlRow::Text(Kind kind) {
    switch (kind) {
    case Kind::Space:
        // The item's label is the pending mark itself, the same character that selecting it
        // appends.
        return QString(PendingBlank);
    case Kind::DeleteLetter:
        return QStringLiteral("Lösche Buchstabe");
    case Kind::DeleteWord:
        return QStringLiteral("Lösche Wort");
    case Kind::Speak:
        return QStringLiteral("Sprechen");
    case Kind::Faster:
        return QStringLiteral("Schneller");
    case Kind::Slower:
        return QStringLiteral("Langsamer");
    case Kind::Remember:
        return QStringLiteral("Merken");
    case Kind::Again:
        return QStringLiteral("Nochmal");
    case Kind::Copy:
        return QStringLiteral("Kopieren");
    case Kind::Send:
        return QStringLiteral("Senden");
    case Kind::None:
        break;
    }
    return {};
}

QStringList ControlRow::Texts() const {
    QStringList texts;
    for (Kind kind : m_kinds)
        texts << Text(kind);
    return texts;
}

ControlRow::Kind ControlRow::At(int index) const {
    // A negative index or one past the end gives None, so callers need no range check of their
    // own.
    return index >= 0 && index < m_kinds.size() ? m_kinds.at(index) : Kind::None;
}
