/*
 * Set membership is the whole state; insert and erase report whether it changed.
 */
#include "scan/heldinputs.h"

bool HeldInputs::Press(int input) {
    return m_down.insert(input).second;
}

bool HeldInputs::Release(int input) {
    return m_down.erase(input) > 0;
}
