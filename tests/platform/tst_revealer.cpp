// Reveal in the file manager: the address it sends, its fallback when no
// session bus answers, and how the desktop's answer is reported. Also the
// hand-off to the desktop's handler that both the fallback and the website
// use.
#include <QtTest>
#include <memory>

#include "DBusRevealer.h"
#include "DesktopLauncher.h"

using namespace dustwane;

class RevealerTest : public QObject {
    Q_OBJECT

private slots:
    void fileUri_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::addRow("plain") << QByteArray("/home/u/a.zip") << QByteArray("file:///home/u/a.zip");
        QTest::addRow("space and percent")
            << QByteArray("/home/u/My 100%.zip") << QByteArray("file:///home/u/My%20100%25.zip");
        QTest::addRow("utf-8") << QByteArray("/home/u/caf\xc3\xa9") << QByteArray("file:///home/u/caf%C3%A9");
        QTest::addRow("not utf-8") << QByteArray("/home/u/caf\xe9") << QByteArray("file:///home/u/caf%E9");
        QTest::addRow("reserved") << QByteArray("/a#b?c") << QByteArray("file:///a%23b%3Fc");
    }
    void fileUri() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        QCOMPARE(DBusRevealer::fileUri(path.toStdString()), uri);
    }

    // With no session bus the folder opens instead, at once, and the
    // revealer reports what opening it reported.
    void noBusOpensTheContainingFolder_data() {
        QTest::addColumn<bool>("folderOpens");
        QTest::addRow("folder opens") << true;
        QTest::addRow("nothing answers") << false;
    }
    void noBusOpensTheContainingFolder() {
        QFETCH(bool, folderOpens);
        QList<QUrl> opened;
        DBusRevealer revealer([&](const QUrl& url, OpenDone done) {
            opened << url;
            done(folderOpens);
        });
        QList<bool> answers;
        QElapsedTimer timer;
        timer.start();
        revealer.reveal(std::string("/home/u/caf\xe9 2.zip"), [&](bool shown) { answers << shown; });
        QTRY_COMPARE(answers.size(), 1);
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(answers.first(), folderOpens);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toEncoded(), QByteArray("file:///home/u"));
    }

    // The handler's answer: its exit status, or success once it has held
    // the address for the hand-off time (a handler may stay in the
    // foreground); failure when it cannot be started at all. A handler that
    // exits is given a hand-off time no busy machine reaches, one that stays
    // a short one, so that each answer can only come one way.
    void launcherReportsTheHandlersAnswer_data() {
        QTest::addColumn<QString>("script");  // "@dir@" is the handler's folder
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("opened");
        QTest::addRow("handler succeeds") << "exit 0" << false << true;
        QTest::addRow("no method available") << "exit 3" << false << false;
        QTest::addRow("handler stays in the foreground")
            << "until [ -e '@dir@/go' ] || [ ! -d '@dir@' ]; do sleep 0.05; done; touch '@dir@/ended'; exit 3" << true
            << true;
        QTest::addRow("handler killed") << "kill -TERM $$" << false << false;
    }
    void launcherReportsTheHandlersAnswer() {
        QFETCH(QString, script);
        QFETCH(bool, stays);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString program = dir.filePath("handler");
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script.replace("@dir@", dir.path()).toUtf8() + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QList<bool> answers;
        // Held by the launcher while it may still answer.
        auto listening = std::make_shared<int>(0);
        const std::weak_ptr<int> stillListening = listening;
        DesktopLauncher(program, stays ? std::chrono::milliseconds(300) : std::chrono::minutes(10))
            .open(QUrl("https://example.org/"),
                  [&answers, held = std::move(listening)](bool answer) { answers << answer; });
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 60'000);
        QCOMPARE(answers.first(), opened);
        if (stays) {
            // The handler now exits unsuccessfully: no second answer.
            QVERIFY(QFile(dir.filePath("go")).open(QIODevice::WriteOnly));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("ended")), 60'000);
            // Once the launcher has let go of the answer, none can come.
            QTRY_VERIFY_WITH_TIMEOUT(stillListening.expired(), 60'000);
            QCOMPARE(answers.size(), 1);
        }
    }
};

int main(int argc, char** argv) {
    // No session bus in this process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dustwane-test-bus");
    QCoreApplication app(argc, argv);
    RevealerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_revealer.moc"
