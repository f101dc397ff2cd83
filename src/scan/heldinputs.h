#pragma once

#include <set>

// Which switch inputs are down at the moment. A physically held input is one press until it is
// let go: a press of an input that is down already is that press going on (a key's auto-repeat,
// a line reported again), and a release of an input that is not down ends nothing.
class HeldInputs {
public:
    // Whether this press starts a new one: the input was up.
    bool Press(int input);
    // Whether this release ends a press: the input was down.
    bool Release(int input);

    [[nodiscard]] bool IsDown(int input) const { return m_down.count(input) > 0; }

private:
    std::set<int> m_down;
};
