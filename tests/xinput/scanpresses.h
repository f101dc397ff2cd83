#pragma once

#include "scan/scanengine.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

// A user of one-switch scanning on the test's X server: xdotool presses Space when the
// highlight shows the row wanted, and again when it shows the item. Each step fails the running
// test when it cannot be done; callers look at QTest::currentTestFailed() after it.
class ScanPresses {
public:
    static constexpr int ToolTimeoutMs = 10000;

    ~ScanPresses() {
        if (m_xdotool.state() != QProcess::NotRunning)
            m_xdotool.kill();
    }

    // Starts xdotool, reading its commands from its input.
    void Start() {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool not found in PATH: install the package xdotool");
        m_xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
        QVERIFY2(m_xdotool.waitForStarted(ToolTimeoutMs), qPrintable(m_xdotool.errorString()));
    }

    // Lets xdotool end once it did everything asked.
    void Finish() {
        m_xdotool.closeWriteChannel();
        if (!m_xdotool.waitForFinished(ToolTimeoutMs))
            m_xdotool.kill();
        QCOMPARE(m_xdotool.exitCode(), 0);
    }

    // The row first, then its item. `progress` says what was done so far, for a failure.
    void Choose(const ScanEngine& engine, int row, int item,
                const std::function<QString()>& progress) {
        PressWhen(engine, ScanEngine::Level::Rows, row, 0, progress);
        if (!QTest::currentTestFailed())
            PressWhen(engine, ScanEngine::Level::Items, row, item, progress);
    }

    // Holds a key down or lets it go (an X keysym name, "Shift_L"), as a hand resting on the
    // keyboard would.
    void Hold(const QByteArray& key, bool down) {
        QVERIFY(m_xdotool.write((down ? "keydown " : "keyup ") + key + '\n') > 0);
    }
    // A press wherever the highlight is.
    void Tap(const QByteArray& key) { QVERIFY(m_xdotool.write("key " + key + '\n') > 0); }

private:
    void PressWhen(const ScanEngine& engine, ScanEngine::Level level, int row, int item,
                   const std::function<QString()>& progress) {
        auto shown = [&] {
            return engine.CurrentLevel() == level && engine.Row() == row &&
                   (level == ScanEngine::Level::Rows || engine.Item() == item);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown(),
                                  qPrintable(QStringLiteral("waiting for row %1 item %2, %3")
                                                 .arg(row)
                                                 .arg(item)
                                                 .arg(progress())),
                                  10000);
        QVERIFY(m_xdotool.write("key space\n") > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(), 2000);
    }

    QProcess m_xdotool;
};
