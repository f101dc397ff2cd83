// Where sending cannot work (here: no X11), the sender says why, and sending only says so.
#include "platform/desktop/textsender.h"

#include <QGuiApplication>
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
    QCOMPARE(sender->Send(QStringLiteral("Hallo"), &window), reason);
}

QTEST_MAIN(TestTextSender)
#include "test_textsender.moc"
