#pragma once

#include "features/selectinputs.h"

#include <QObject>

#include <functional>

class QWidget;

// Watches the keys and mouse buttons of every window of the program, the setup windows too,
// for the select input of the mode in force (SelectInputs): a held select is heard whatever
// window has the keyboard. It only listens; every event goes on its usual way.
class SelectInputWatch : public QObject {
    Q_OBJECT
public:
    using ModeSource = std::function<InputMode()>;
    using ScanSource = std::function<const ScanSettings&()>;

    SelectInputWatch(QWidget& mainWindow, ModeSource mode, ScanSource scan,
                     std::function<void(bool)> changed, QObject* parent = nullptr);
    ~SelectInputWatch() override;
    SelectInputWatch(const SelectInputWatch&) = delete;
    SelectInputWatch& operator=(const SelectInputWatch&) = delete;

    void Switch(qint32 kind, bool pressed);
    void Reset() { m_inputs.Reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Input(ScanInput input, bool down, QObject* watched);

    QWidget& m_mainWindow;
    ModeSource m_mode;
    ScanSource m_scan;
    SelectInputs m_inputs;
};
