// Where sending cannot work (here: no X11), the sender says why, and sending only says so.
#include "platform/desktop/textsender.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

class TestTextSender : public QObject {
    Q_OBJECT

private slots:
    void withoutX11ItSaysWhy();
};

void TestTextSender::withoutX11ItSaysWhy() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const std::unique_ptr<TextSender> sender = TextSender::Create();
    const QString reason = QStringLiteral("Senden ist nur unter X11 möglich.");
    QCOMPARE(sender->UnavailableReason(), reason);
    sender->Watch();
    QWindow window;
    QSignalSpy finished(sender.get(), &TextSender::Finished);
    sender->Send(QStringLiteral("Hallo"), &window);
    // Told from the event loop, never from inside Send.
    QVERIFY(sender->Busy());
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), reason);
    QVERIFY(!sender->Busy());
}

QTEST_MAIN(TestTextSender)
#include "test_textsender.moc"
