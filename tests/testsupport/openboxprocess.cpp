/*
 * Runs openbox as a child process and returns from Start once the startup command has created a
 * marker file in the temporary home.
 */
#include "testsupport/openboxprocess.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>

OpenboxProcess::~OpenboxProcess() {
    if (!Started())
        return;
    // Ended here, before m_home, declared ahead of m_process, removes its directory.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

void OpenboxProcess::Start() {
    // A second call keeps the running instance and its home.
    if (Started())
        return;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QVERIFY2(!openbox.isEmpty(), "openbox not found in PATH: install the package openbox");
    QVERIFY(m_home.isValid());
    // It runs the startup command once it manages windows.
    const QString ready = m_home.filePath(QStringLiteral("ready"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Must be set before start(), as the child takes its environment then.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                              QStringLiteral("touch ") + ready});
    QVERIFY2(m_process.waitForStarted(10000), qPrintable(m_process.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 10000);
}
