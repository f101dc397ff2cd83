/*
 * Keeps the chosen extras in one ordered list, filled at construction; captions and index lookup
 * both read it, so their positions agree.
 */
#include "ui/mainwindow/controlrowextras.h"

ControlRowExtras::ControlRowExtras(bool speak, bool tempo) {
    if (speak)
        m_kinds << Kind::Speak;
    if (tempo)
        m_kinds << Kind::Faster << Kind::Slower;
}

QStringList ControlRowExtras::Texts() const {
    QStringList texts;
    for (Kind kind : m_kinds) {
        switch (kind) {
        case Kind::Speak:
            texts << QStringLiteral("Sprechen");
            break;
        case Kind::Faster:
            texts << QStringLiteral("Schneller");
            break;
        case Kind::Slower:
            texts << QStringLiteral("Langsamer");
            break;
        case Kind::None:
            break;
        }
    }
    return texts;
}

ControlRowExtras::Kind ControlRowExtras::At(int index) const {
    // With only the tempo pair chosen, index 3 gives 0, Faster, and 4 gives Slower; index 2 gives
    // -1, so None.
    const int at = index - First;
    return at >= 0 && at < m_kinds.size() ? m_kinds.at(at) : Kind::None;
}
