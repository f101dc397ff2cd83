#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

// The status triggers of one port: which lines each watches, the state it was armed with and
// whether it is active. Handles count on from 1 and skip 0, also across Clear(), so that a
// trigger from before a closing is never mistaken for a newer one.
class StatusTriggers {
public:
    [[nodiscard]] quint16 Add();
    // Ignored for an unknown handle, and for an active trigger whose lines have changed since
    // its reference: that change still fires it.
    void Arm(quint16 handle, quint8 mask, quint8 lines, bool activate);
    // How long a fired trigger's notification is held back; 0 at first. Ignored for an unknown
    // handle.
    void SetDelay(quint16 handle, int milliseconds);
    [[nodiscard]] int Delay(quint16 handle) const;
    // The first active trigger, in the order they were added, whose masked lines differ from
    // its reference; it becomes inactive.
    [[nodiscard]] std::optional<quint16> TakeFired(quint8 lines);
    void Clear() { m_triggers.clear(); }
    [[nodiscard]] bool IsEmpty() const { return m_triggers.empty(); }

private:
    struct Trigger {
        quint16 handle;
        quint8 mask = 0;
        quint8 reference = 0;
        bool active = false;
        int delay = 0;
    };
    std::vector<Trigger> m_triggers;
    quint16 m_next = 1;
};
