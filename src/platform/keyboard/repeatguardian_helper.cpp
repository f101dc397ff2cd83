// zeigwort-guardian: the small process that puts the keyboard rates back should Zeigwort end
// without doing so itself. Zeigwort starts it with the socket to it as descriptor 3.
#include "platform/keyboard/repeatguardianloop.h"

int main() {
    RunRepeatGuardian(3);
}
