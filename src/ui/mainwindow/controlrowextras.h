#pragma once

#include <QStringList>

// The items the control row gains after its three, as the user chose them: "Sprechen", then
// "Schneller" and "Langsamer". They stand on a line of their own under the three, which keeps
// those in their places; selecting one of them leaves the output text as it was.
class ControlRowExtras {
public:
    enum class Kind { None, Speak, Faster, Slower };

    // The index of the first of them in the control row.
    static constexpr int First = 3;

    ControlRowExtras(bool speak, bool tempo);

    [[nodiscard]] QStringList Texts() const;
    [[nodiscard]] bool IsEmpty() const { return m_kinds.isEmpty(); }
    // What the control row's item at this index is; None for the three and beyond the row.
    [[nodiscard]] Kind At(int index) const;

private:
    QList<Kind> m_kinds;
};
