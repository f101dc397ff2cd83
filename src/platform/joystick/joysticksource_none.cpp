#include "platform/joystick/joysticksource.h"

namespace {
// Where SDL's joysticks are not read: every start says so.
class NoJoystickSource : public JoystickSource {
public:
    using JoystickSource::JoystickSource;
    QString Start() override {
        return QStringLiteral("Joysticks können auf diesem System nicht gelesen werden.");
    }
    void Stop() override {}
    [[nodiscard]] bool IsStarted() const override { return false; }
};
} // namespace

JoystickSource* NewSystemJoystickSource(QObject* parent) {
    return new NoJoystickSource(parent);
}
