#pragma once

#include <QString>

#include <functional>
#include <memory>

class FeatureHost;
class QAction;
class QObject;

// A menu command of a feature: an action with its name for tests and its caption, whose
// errors are reported to the user as every command's are.
[[nodiscard]] QAction* NewFeatureCommand(QObject* owner, FeatureHost& host, const QString& name,
                                         const QString& caption, std::function<void()> command);

// A feature's setup window, made when it is first wanted: windows that are never opened cost
// nothing at start.
template <class Window> class SetupWindowHolder {
public:
    using Maker = std::function<std::unique_ptr<Window>()>;
    explicit SetupWindowHolder(Maker maker)
        : m_maker(std::move(maker)) {}

    [[nodiscard]] Window& Get() {
        if (!m_window)
            m_window = m_maker();
        return *m_window;
    }
    // Shown modally, as every setup window.
    void Show() { Get().exec(); }

private:
    Maker m_maker;
    std::unique_ptr<Window> m_window;
};
