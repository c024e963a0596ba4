// Reveal in the file manager: the address it sends and its fallback when no
// session bus answers.
#include <QtTest>

#include "DBusRevealer.h"

using namespace dustwane;

class RevealerTest : public QObject {
    Q_OBJECT

private slots:
    // In each row, a space becomes %20 and a percent sign %25, while # and ? are escaped. A byte
    // that is not valid UTF-8, such as \xe9, is percent-encoded as it stands.
    void fileUri_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::addRow("plain") << QByteArray("/home/u/a.zip") << QByteArray("file:///home/u/a.zip");
        QTest::addRow("space and percent") << QByteArray("/home/u/My 100%.zip")
                                           << QByteArray("file:///home/u/My%20100%25.zip");
        QTest::addRow("utf-8") << QByteArray("/home/u/caf\xc3\xa9") << QByteArray("file:///home/u/caf%C3%A9");
        QTest::addRow("not utf-8") << QByteArray("/home/u/caf\xe9") << QByteArray("file:///home/u/caf%E9");
        QTest::addRow("reserved") << QByteArray("/a#b?c") << QByteArray("file:///a%23b%3Fc");
    }
    void fileUri()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        QCOMPARE(DBusRevealer::fileUri(path.toStdString()), uri);
    }

    // A trailing slash is ignored, so a folder gives its parent; a top-level entry gives "/".
    void containingFolder()
    {
        QCOMPARE(DBusRevealer::containingFolder("/home/u/a.zip"), std::string("/home/u"));
        QCOMPARE(DBusRevealer::containingFolder("/home/u/folder/"), std::string("/home/u"));
        QCOMPARE(DBusRevealer::containingFolder("/top"), std::string("/"));
    }

    // With no session bus the folder opens instead, at once, without waiting.
    void noBusOpensTheContainingFolder()
    {
        QList<QUrl> opened;
        // The callback records every URL the revealer asks to open.
        DBusRevealer revealer([&](const QUrl& url) { opened << url; });
        QElapsedTimer timer;
        timer.start();
        revealer.reveal(std::string("/home/u/caf\xe9 2.zip"));
        QTRY_COMPARE(opened.size(), 1);
        // Under five seconds: the fallback does not wait out a bus timeout.
        QVERIFY(timer.elapsed() < 5000);
        // The containing folder is opened, not the file, so the non-UTF-8 file name does not
        // appear.
        QCOMPARE(opened.first().toEncoded(), QByteArray("file:///home/u"));
    }
};

int main(int argc, char** argv)
{
    // No session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dustwane-test-bus");
    QCoreApplication app(argc, argv);
    RevealerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_revealer.moc"
