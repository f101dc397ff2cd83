#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// The window of another program that text is sent to (tests/testsupport/typetarget.cpp), run
// as a process of its own: its text and whether it is active, as it reports them. The tests
// that use it define ZEIGWORT_TYPETARGET, the program's path.
class TypeTargetProcess {
public:
    TypeTargetProcess() {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("text "))
                    text = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(5)));
                else if (line.startsWith("active "))
                    active = line.endsWith('1');
            }
        });
    }
    ~TypeTargetProcess() { Stop(); }
    TypeTargetProcess(const TypeTargetProcess&) = delete;
    TypeTargetProcess& operator=(const TypeTargetProcess&) = delete;

    bool Start() {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start(QStringLiteral(ZEIGWORT_TYPETARGET), {});
        return m_process.waitForStarted(10000);
    }
    void Stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    QString text;
    bool active = false;

private:
    QProcess m_process;
};
