// The freedesktop.org home trash: what it writes, what it refuses, and that
// what it trashed can be put back byte for byte, by a trash tool and by
// "Put Back". The Trash of other volumes is tested in tst_volumetrash.
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include "Encodings.h"
#include "FreedesktopTrash.h"
#include "HomeTrash.h"
#include "FileServices.h"
#include "TrashTestSupport.h"

using namespace dustwane;
using namespace trashtest;

namespace {

constexpr uid_t kNobody = 65534;

const std::string kUnsafeTrash = "unsafeTrash";
const std::string kTrashItself = "trashItself";

struct Case {
    std::string base;
    std::string parent;  // the allowed folder holding the items
    std::string trash;   // $XDG_DATA_HOME/Trash of this case
};

}  // namespace

class FreedesktopTrashTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    int counter_ = 0;

    std::string rootPath() const { return root_.path().toStdString(); }

    Case newCase() {
        Case c;
        c.base = rootPath() + "/case" + std::to_string(++counter_);
        ::mkdir(c.base.c_str(), 0755);
        ::mkdir((c.base + "/home").c_str(), 0755);
        c.parent = c.base + "/home/Downloads";
        ::mkdir(c.parent.c_str(), 0755);
        c.trash = c.base + "/xdg/Trash";
        return c;
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        useFixtureRoot(rootPath());
    }

    void cleanupTestCase() { removeTree(rootPath()); }

    // The home Trash follows XDG_DATA_HOME only where the inspections accept
    // that folder; otherwise it stays in ~/.local/share. Spelled below the
    // home's real path.
    void homeTrashFolder_data() {
        QTest::addColumn<QString>("home");      // relative to the fixture root
        QTest::addColumn<QString>("dataHome");  // "" for unset; "@" is the fixture root
        QTest::addColumn<QString>("trash");
        QTest::addRow("unset") << "home"
                               << ""
                               << "@/home/.local/share/Trash";
        QTest::addRow("relative: ignored") << "home"
                                           << "relative/data"
                                           << "@/home/.local/share/Trash";
        QTest::addRow("inside the home") << "home"
                                         << "@/home/data/"
                                         << "@/home/data/Trash";
        QTest::addRow("outside the home: refused") << "home"
                                                   << "@/xdg"
                                                   << "@/home/.local/share/Trash";
        QTest::addRow("the system's folder: refused") << "home"
                                                      << "/usr/share"
                                                      << "@/home/.local/share/Trash";
        QTest::addRow("home through a link") << "home-link"
                                             << ""
                                             << "@/home/.local/share/Trash";
        QTest::addRow("inside the home through its link") << "home-link"
                                                          << "@/home-link/data"
                                                          << "@/home/data/Trash";
    }
    void homeTrashFolder() {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, trash);
        const auto atRoot = [this](QString text) {
            return text.replace('@', QString::fromStdString(rootPath())).toStdString();
        };
        ::mkdir((rootPath() + "/home").c_str(), 0755);
        ::mkdir((rootPath() + "/home/data").c_str(), 0755);
        if (::symlink((rootPath() + "/home").c_str(), (rootPath() + "/home-link").c_str()) != 0)
            QCOMPARE(errno, EEXIST);
        const char* before = std::getenv("HOME");
        const std::string kept = before ? before : "";
        ::setenv("HOME", (rootPath() + "/" + home.toStdString()).c_str(), 1);
        PlaceEnvironment environment;
        environment.xdgDataHome = atRoot(dataHome);
        const std::string found = dustwane::homeTrashFolder(environment, PosixFileServices());
        ::setenv("HOME", kept.c_str(), 1);
        QCOMPARE(found, atRoot(trash));
    }

    void percentEncoding_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addRow("unreserved kept") << QByteArray("/a-b/c.d_e~f/Z9") << QByteArray("/a-b/c.d_e~f/Z9");
        QTest::addRow("space and percent") << QByteArray("/x/a b%20") << QByteArray("/x/a%20b%2520");
        QTest::addRow("utf-8 bytes") << QByteArray("/x/\xc3\xbc.zip") << QByteArray("/x/%C3%BC.zip");
        QTest::addRow("not utf-8") << QByteArray("/x/caf\xe9\xff") << QByteArray("/x/caf%E9%FF");
        QTest::addRow("reserved") << QByteArray("/x/a+b=c&d#e?f:g") << QByteArray("/x/a%2Bb%3Dc%26d%23e%3Ff%3Ag");
        QTest::addRow("newline") << QByteArray("/x/a\nb") << QByteArray("/x/a%0Ab");
    }
    void percentEncoding() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, encoded);
        QCOMPARE(QByteArray::fromStdString(percentEncodePath(path.toStdString())), encoded);
        QCOMPARE(percentDecode(encoded.toStdString()), std::optional<std::string>(path.toStdString()));
    }

    void trashNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<uint>("attempt");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray u = "\xc3\xbc";  // two bytes
        QTest::addRow("own name") << QByteArray("report.zip") << 0u << QByteArray("report.zip");
        QTest::addRow("second try keeps extension") << QByteArray("report.zip") << 1u << QByteArray("report.2.zip");
        QTest::addRow("no extension") << QByteArray("Makefile") << 2u << QByteArray("Makefile.3");
        QTest::addRow("dot file") << QByteArray(".hidden") << 1u << QByteArray(".hidden.2");
        QTest::addRow("250 bytes ascii") << QByteArray(250, 'a') << 0u << QByteArray(245, 'a');
        QTest::addRow("250 bytes with extension")
            << (QByteArray(246, 'n') + ".zip") << 0u << (QByteArray(241, 'n') + ".zip");
        QTest::addRow("long name, second try") << QByteArray(250, 'a') << 1u << (QByteArray(243, 'a') + ".2");
        QTest::addRow("utf-8 cut on a character") << u.repeated(125) << 0u << u.repeated(122);
        QTest::addRow("not utf-8 cut on a byte")
            << (QByteArray("\xff") + QByteArray(249, 'b')) << 0u << (QByteArray("\xff") + QByteArray(244, 'b'));
    }
    void trashNames() {
        QFETCH(QByteArray, name);
        QFETCH(uint, attempt);
        QFETCH(QByteArray, expected);
        const std::string result = trashformat::trashName(name.toStdString(), attempt);
        QCOMPARE(QByteArray::fromStdString(result), expected);
        QVERIFY(result.size() + std::string(".trashinfo").size() <= 255);
    }

    void laterAttemptsStayShortAndDistinct() {
        const std::string name(250, 'z');
        const std::string first = trashformat::trashName(name, 40);
        const std::string second = trashformat::trashName(name, 41);
        QVERIFY(first.size() <= trashformat::maxTrashNameBytes);
        QVERIFY(first != second);
        QVERIFY(first.rfind(std::string(200, 'z'), 0) == 0);
    }

    void movesItemAndRecordsOriginalPath_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::addRow("plain file") << QByteArray("report.zip") << false;
        QTest::addRow("space percent umlaut") << QByteArray("a b%c \xc3\xbc.dmg") << false;
        QTest::addRow("not utf-8") << QByteArray("caf\xe9 \xff.zip") << false;
        QTest::addRow("250-byte name") << (QByteArray(246, 'n') + ".zip") << false;
        QTest::addRow("250-byte utf-8 folder") << QByteArray("\xc3\xbc").repeated(125) << true;
        QTest::addRow("folder") << QByteArray("Project Build") << true;
    }
    void movesItemAndRecordsOriginalPath() {
        QFETCH(QByteArray, name);
        QFETCH(bool, isDirectory);
        const Case c = newCase();
        const std::string item = c.parent + "/" + name.toStdString();
        const std::string content = "contents of " + name.toStdString();
        if (isDirectory) {
            QCOMPARE(::mkdir(item.c_str(), 0755), 0);
            QVERIFY(writeFile(item + "/inner.txt", content));
            QCOMPARE(::symlink("/etc/passwd", (item + "/link").c_str()), 0);
        } else {
            QVERIFY(writeFile(item, content));
        }
        const TrashRequest request = requestFor(item, c.parent);

        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        const TrashOutcome outcome = FreedesktopTrash(c.trash).moveToTrash(request);
        const QDateTime after = QDateTime::currentDateTime().addSecs(2);
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        QVERIFY(!statusOf(item));

        // Exactly one entry in files/ and its info file beside it in info/.
        const auto trashed = namesIn(c.trash + "/files");
        QCOMPARE(trashed.size(), std::size_t(1));
        QCOMPARE(outcome.trashedPath, c.trash + "/files/" + trashed[0]);
        QVERIFY(sameIdentity(*statusOf(outcome.trashedPath), request.expected));
        QCOMPARE(namesIn(c.trash + "/info"), std::vector<std::string>{trashed[0] + ".trashinfo"});
        QVERIFY(trashed[0].size() + 10 <= 255);

        const auto info = parseTrashInfo(c.trash + "/info/" + trashed[0] + ".trashinfo");
        QVERIFY(info);
        QCOMPARE(info->header, std::string("[Trash Info]"));
        QCOMPARE(info->values.size(), std::size_t(2));
        const std::string encoded = info->values.at("Path");
        QVERIFY(QRegularExpression("^[A-Za-z0-9\\-._~/%]+$").match(QString::fromLatin1(encoded.c_str())).hasMatch());
        QCOMPARE(percentDecode(encoded), std::optional<std::string>(item));
        const QString date = QString::fromStdString(info->values.at("DeletionDate"));
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(date).hasMatch());
        const QDateTime deleted = QDateTime::fromString(date, Qt::ISODate);
        QVERIFY2(deleted >= before && deleted <= after, qPrintable(date));

        // Restore the way a trash tool does: to the recorded path.
        const std::string restoreTo = *percentDecode(encoded);
        QCOMPARE(::rename(outcome.trashedPath.c_str(), restoreTo.c_str()), 0);
        QCOMPARE(readFile(isDirectory ? item + "/inner.txt" : item), std::optional<std::string>(content));
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
    }

    void collisionsGetNewNames() {
        const Case c = newCase();
        FreedesktopTrash trash(c.trash);
        const std::string item = c.parent + "/report.zip";
        auto trashOne = [&](const std::string& content) {
            writeFile(item, content);
            return trash.moveToTrash(requestFor(item, c.parent));
        };
        QCOMPARE(trashOne("one").trashedPath, c.trash + "/files/report.zip");
        QCOMPARE(trashOne("two").trashedPath, c.trash + "/files/report.2.zip");
        // A leftover without info file, and an info file without item, are
        // both names in use; neither is touched.
        QVERIFY(writeFile(c.trash + "/files/report.3.zip", "orphan"));
        QVERIFY(writeFile(c.trash + "/info/report.4.zip.trashinfo", "foreign"));
        QCOMPARE(trashOne("three").trashedPath, c.trash + "/files/report.5.zip");

        QCOMPARE(readFile(c.trash + "/files/report.3.zip"), std::optional<std::string>("orphan"));
        QCOMPARE(readFile(c.trash + "/info/report.4.zip.trashinfo"), std::optional<std::string>("foreign"));
        QVERIFY(!statusOf(c.trash + "/info/report.3.zip.trashinfo"));
        QVERIFY(!statusOf(c.trash + "/files/report.4.zip"));
        for (const char* n : {"report.zip", "report.2.zip", "report.5.zip"}) {
            const auto info = parseTrashInfo(c.trash + "/info/" + n + ".trashinfo");
            QVERIFY(info);
            QCOMPARE(percentDecode(info->values.at("Path")), std::optional<std::string>(item));
        }
        QCOMPARE(readFile(c.trash + "/files/report.5.zip"), std::optional<std::string>("three"));
    }

    void missingTrashIsCreatedPrivate() {
        const Case c = newCase();
        QVERIFY(!statusOf(c.base + "/xdg"));
        const std::string item = c.parent + "/a.zip";
        QVERIFY(writeFile(item, "a"));
        QCOMPARE(kindName(FreedesktopTrash(c.trash).moveToTrash(requestFor(item, c.parent)).kind),
                 std::string("moved"));
        for (const std::string& dir : {c.trash, c.trash + "/files", c.trash + "/info"}) {
            const auto status = statusOf(dir);
            QVERIFY(status && status->isDirectory());
            QCOMPARE(status->mode & 07777u, 0700u);
        }
    }

    void refusesChangedOrUnsafeItems_data() {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"parent not allowed", "touched", "grown", "replaced by another file", "replaced by a link",
              "reached through a link", "parent swapped for a link", "vanished", "pipe"})
            QTest::addRow("%s", change) << QString::fromLatin1(change);
    }
    void refusesChangedOrUnsafeItems() {
        QFETCH(QString, change);
        const Case c = newCase();
        const std::string outside = c.base + "/outside";
        ::mkdir(outside.c_str(), 0755);
        QVERIFY(writeFile(outside + "/secret", "secret"));
        std::string item = c.parent + "/item.zip";
        QVERIFY(writeFile(item, "inspected"));
        TrashRequest request = requestFor(item, c.parent);

        if (change == "parent not allowed") {
            request.allowedParents = {c.base + "/home/Documents"};
        } else if (change == "touched") {
            const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, item.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        } else if (change == "grown") {
            std::ofstream(item, std::ios::app) << "more";
        } else if (change == "replaced by another file") {
            QVERIFY(writeFile(c.parent + "/other", "inspected"));
            QCOMPARE(::rename((c.parent + "/other").c_str(), item.c_str()), 0);
        } else if (change == "replaced by a link") {
            QCOMPARE(::rename(item.c_str(), (c.parent + "/aside").c_str()), 0);
            QCOMPARE(::symlink((outside + "/secret").c_str(), item.c_str()), 0);
        } else if (change == "reached through a link") {
            const std::string link = c.base + "/home/DownloadsLink";
            QCOMPARE(::symlink(c.parent.c_str(), link.c_str()), 0);
            request.path = link + "/item.zip";
            request.allowedParents = {link};
        } else if (change == "parent swapped for a link") {
            QCOMPARE(::rename(c.parent.c_str(), (c.parent + ".real").c_str()), 0);
            QCOMPARE(::symlink((c.parent + ".real").c_str(), c.parent.c_str()), 0);
        } else if (change == "vanished") {
            QCOMPARE(::rename(item.c_str(), (c.parent + "/aside").c_str()), 0);
        } else if (change == "pipe") {
            item = c.parent + "/pipe";
            QCOMPARE(::mkfifo(item.c_str(), 0600), 0);
            request = requestFor(item, c.parent);
        }

        const TrashOutcome outcome = FreedesktopTrash(c.trash).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("changed"));
        QVERIFY(namesIn(c.trash + "/files").empty());
        QVERIFY(namesIn(c.trash + "/info").empty());
        QCOMPARE(readFile(outside + "/secret"), std::optional<std::string>("secret"));
        QCOMPARE(namesIn(outside).size(), std::size_t(1));
    }

    void refusesUnsafeTrashFolders_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("description");
        const QString unsafe = QString::fromStdString(kUnsafeTrash);
        QTest::addRow("files is a link") << "files link" << unsafe;
        QTest::addRow("info is a link") << "info link" << unsafe;
        QTest::addRow("Trash is a link") << "trash link" << unsafe;
        QTest::addRow("data folder is a link") << "data link" << unsafe;
        QTest::addRow("Trash owned by someone else") << "foreign owner" << unsafe;
        QTest::addRow("files is a file") << "files file"
                                         << "Not a directory";
    }
    void refusesUnsafeTrashFolders() {
        QFETCH(QString, setup);
        QFETCH(QString, description);
        const Case c = newCase();
        const std::string elsewhere = c.base + "/elsewhere";
        ::mkdir(elsewhere.c_str(), 0700);
        ::mkdir((c.base + "/xdg").c_str(), 0700);
        ::mkdir(c.trash.c_str(), 0700);
        std::string trashFolder = c.trash;
        if (setup == "files link") {
            QCOMPARE(::symlink(elsewhere.c_str(), (c.trash + "/files").c_str()), 0);
        } else if (setup == "info link") {
            QCOMPARE(::symlink(elsewhere.c_str(), (c.trash + "/info").c_str()), 0);
        } else if (setup == "trash link") {
            ::rmdir(c.trash.c_str());
            QCOMPARE(::symlink(elsewhere.c_str(), c.trash.c_str()), 0);
        } else if (setup == "data link") {
            QCOMPARE(::symlink((c.base + "/xdg").c_str(), (c.base + "/xdglink").c_str()), 0);
            trashFolder = c.base + "/xdglink/Trash";
        } else if (setup == "foreign owner") {
            QCOMPARE(::chown(c.trash.c_str(), kNobody, kNobody), 0);
        } else if (setup == "files file") {
            QVERIFY(writeFile(c.trash + "/files", "not a folder"));
        }
        const std::string item = c.parent + "/item.zip";
        QVERIFY(writeFile(item, "inspected"));
        const TrashRequest request = requestFor(item, c.parent);

        const TrashOutcome outcome = FreedesktopTrash(trashFolder).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("failed"));
        QCOMPARE(QString::fromStdString(refusalName(outcome)), description);
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        QVERIFY(namesIn(elsewhere).empty());
    }

    // A chosen folder can be the Trash, a folder holding it or one inside it.
    // Moving its info/ would leave every trashed item without its record.
    void refusesTheTrashItself_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addRow("info folder of the Trash") << "Trash"
                                                  << "info";
        QTest::addRow("files folder of the Trash") << "Trash"
                                                   << "files";
        QTest::addRow("item already in the Trash") << "Trash/files"
                                                   << "first.zip";
        QTest::addRow("folder holding the Trash") << ""
                                                  << "xdg";
        QTest::addRow("the Trash") << "xdg"
                                   << "Trash";
    }
    void refusesTheTrashItself() {
        QFETCH(QString, parent);
        QFETCH(QString, name);
        const Case c = newCase();
        const std::string first = c.parent + "/first.zip";
        QVERIFY(writeFile(first, "first"));
        QCOMPARE(kindName(FreedesktopTrash(c.trash).moveToTrash(requestFor(first, c.parent)).kind),
                 std::string("moved"));

        std::string folder = c.base;
        if (parent == "Trash") folder = c.trash;
        if (parent == "Trash/files") folder = c.trash + "/files";
        if (parent == "xdg") folder = c.base + "/xdg";
        const std::string item = folder + "/" + name.toStdString();
        const TrashRequest request = requestFor(item, folder);
        QVERIFY(statusOf(item));

        const TrashOutcome outcome = FreedesktopTrash(c.trash).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("failed"));
        QCOMPARE(refusalName(outcome), kTrashItself);
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        QCOMPARE(namesIn(c.trash + "/files"), std::vector<std::string>{"first.zip"});
        QCOMPARE(namesIn(c.trash + "/info"), std::vector<std::string>{"first.zip.trashinfo"});
    }

    // An unprivileged user who may write the Trash but not the item's folder:
    // the info file written before the move is taken back.
    void permissionDeniedLeavesNoInfoFile() {
        const Case c = newCase();
        const std::string data = c.base + "/nobody-data";
        ::mkdir(data.c_str(), 0700);
        QCOMPARE(::chown(data.c_str(), kNobody, kNobody), 0);
        const std::string item = c.parent + "/item.zip";  // folder owned by root, 0755
        QVERIFY(writeFile(item, "inspected"));
        ::chmod(item.c_str(), 0644);
        const TrashRequest request = requestFor(item, c.parent);

        const ChildResult result = runInChild([&](std::string& message) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0) {
                message = "cannot become nobody";
                return 77;
            }
            const TrashOutcome outcome = FreedesktopTrash(data + "/Trash").moveToTrash(request);
            message = kindName(outcome.kind) + ": " + refusalName(outcome);
            return 0;
        });
        if (result.status == 77) QSKIP(result.message.c_str());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.message, std::string("failed: Permission denied"));
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        QVERIFY(namesIn(data + "/Trash/files").empty());
        QVERIFY(namesIn(data + "/Trash/info").empty());
    }

    void readOnlyFileSystemIsReported() {
        const Case c = newCase();
        const std::string volume = c.base + "/ro";
        ::mkdir(volume.c_str(), 0755);
        const ChildResult result = runInChild([&](std::string& message) {
            if (!enterPrivateMountNamespace(message)) return 77;
            if (::mount("dustwane-test", volume.c_str(), "tmpfs", 0, "size=1m") != 0) {
                message = std::string("cannot mount a tmpfs: ") + strerror(errno);
                return 77;
            }
            ::mkdir((volume + "/Downloads").c_str(), 0755);
            const std::string item = volume + "/Downloads/item.zip";
            writeFile(item, "kept");
            FreedesktopTrash trash(volume + "/Trash");
            writeFile(volume + "/Downloads/warmup", "w");  // creates the Trash folders
            if (trash.moveToTrash(requestFor(volume + "/Downloads/warmup", volume + "/Downloads")).kind !=
                TrashOutcome::Kind::moved) {
                message = "warm-up move failed";
                return 1;
            }
            if (::mount(nullptr, volume.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                message = std::string("cannot remount read-only: ") + strerror(errno);
                return 77;
            }
            const TrashOutcome outcome = trash.moveToTrash(requestFor(item, volume + "/Downloads"));
            message = kindName(outcome.kind) + ": " + refusalName(outcome);
            if (readFile(item) != std::optional<std::string>("kept")) message += " [item lost]";
            return 0;
        });
        if (result.status == 77) QSKIP(("read-only file system not tested: " + result.message).c_str());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.message, std::string("failed: Read-only file system"));
    }

    // Why a Trash folder is refused is read from what was opened: files/
    // that is a link when opened but a folder again a moment later is still
    // reported as a link, never as "Not a directory".
    void refusalReasonComesFromWhatWasOpened() {
        const Case c = newCase();
        FreedesktopTrash trash(c.trash);
        const std::string item = c.parent + "/item.zip";
        QVERIFY(writeFile(item, "warm-up"));
        QCOMPARE(kindName(trash.moveToTrash(requestFor(item, c.parent)).kind), std::string("moved"));
        const std::string elsewhere = c.base + "/elsewhere";
        QCOMPARE(::mkdir(elsewhere.c_str(), 0700), 0);
        const std::string files = c.trash + "/files";
        const std::string link = c.trash + "/files-link";
        QCOMPARE(::symlink(elsewhere.c_str(), link.c_str()), 0);

        std::atomic<bool> stop{false};
        std::thread flipper([&] {
            while (!stop) ::renameat2(AT_FDCWD, files.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
        });
        std::map<std::string, int> reasons;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 800 && timer.elapsed() < 2000; ++i) {
            if (!statusOf(item)) writeFile(item, "item " + std::to_string(i));
            const TrashOutcome outcome = trash.moveToTrash(requestFor(item, c.parent));
            if (outcome.kind == TrashOutcome::Kind::failed) ++reasons[refusalName(outcome)];
        }
        stop = true;
        flipper.join();
        QVERIFY(reasons.count(kUnsafeTrash));
        for (const auto& [reason, count] : reasons)
            QVERIFY2(reason == kUnsafeTrash,
                     qPrintable(QString::fromStdString(reason) + " ×" + QString::number(count)));
        QVERIFY(namesIn(elsewhere).empty());
    }

    // "Put Back" returns only the item the move left in the Trash, with the
    // record written then, and never over anything at its original place.
    void putBackReturnsOnlyWhatWasMoved_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");
        using Kind = PutBackOutcome::Kind;
        const int putBack = int(Kind::putBack);
        const int taken = int(Kind::placeTaken);
        QTest::addRow("moved file") << QByteArray("report.zip") << false << "" << putBack;
        QTest::addRow("moved folder") << QByteArray("Project Build") << true << "" << putBack;
        QTest::addRow("name not utf-8") << QByteArray("caf\xe9 \xff.zip") << false << "" << putBack;
        QTest::addRow("original place taken") << QByteArray("report.zip") << false << "place taken" << taken;
        QTest::addRow("folder's place taken by a link") << QByteArray("Project") << true << "link at place" << taken;
        QTest::addRow("replaced in the Trash")
            << QByteArray("report.zip") << false << "replaced in Trash" << int(Kind::itemChanged);
        QTest::addRow("changed in the Trash")
            << QByteArray("report.zip") << false << "touched in Trash" << int(Kind::itemChanged);
        QTest::addRow(".trashinfo removed")
            << QByteArray("report.zip") << false << "info removed" << int(Kind::recordMissing);
        QTest::addRow(".trashinfo replaced by a copy")
            << QByteArray("report.zip") << false << "info copied" << int(Kind::recordChanged);
        QTest::addRow(".trashinfo edited")
            << QByteArray("report.zip") << false << "info edited" << int(Kind::recordChanged);
        QTest::addRow("emptied from the Trash")
            << QByteArray("report.zip") << false << "emptied" << int(Kind::itemGone);
        QTest::addRow("original folder gone")
            << QByteArray("report.zip") << false << "folder gone" << int(Kind::originMissing);
        QTest::addRow("original folder now a link")
            << QByteArray("report.zip") << false << "folder link" << int(Kind::originLink);
    }
    void putBackReturnsOnlyWhatWasMoved() {
        QFETCH(QByteArray, name);
        QFETCH(bool, isDirectory);
        QFETCH(QString, change);
        QFETCH(int, expected);
        const Case c = newCase();
        const std::string item = c.parent + "/" + name.toStdString();
        const std::string content = "contents of " + name.toStdString();
        QVERIFY(makeItem(item, isDirectory, content));
        const TrashRequest request = requestFor(item, c.parent);
        FreedesktopTrash trash(c.trash);
        const TrashOutcome moved = trash.moveToTrash(request);
        QCOMPARE(kindName(moved.kind), std::string("moved"));
        QVERIFY(moved.trashed);
        const std::string inTrash = moved.trashedPath;
        const std::string info = c.trash + "/info/" + moved.trashed->trashName + ".trashinfo";
        const std::string outside = c.base + "/outside";
        ::mkdir(outside.c_str(), 0755);

        if (change == "place taken") {
            QVERIFY(writeFile(item, "newcomer"));
        } else if (change == "link at place") {
            QCOMPARE(::symlink(outside.c_str(), item.c_str()), 0);
        } else if (change == "replaced in Trash") {
            QCOMPARE(::rename(inTrash.c_str(), (c.base + "/aside").c_str()), 0);
            QVERIFY(writeFile(inTrash, content));
        } else if (change == "touched in Trash") {
            std::ofstream(inTrash, std::ios::app) << "more";
        } else if (change == "info removed") {
            QCOMPARE(::unlink(info.c_str()), 0);
        } else if (change == "info copied") {
            // The original is kept aside, so its serial number cannot come back.
            const std::string same = *readFile(info);
            QCOMPARE(::rename(info.c_str(), (c.base + "/info-aside").c_str()), 0);
            QVERIFY(writeFile(info, same));
        } else if (change == "info edited") {
            std::fstream edit(info, std::ios::in | std::ios::out | std::ios::binary);
            edit.seekp(0);
            edit << "[Trash Info]\nPath=/elsewhere";
        } else if (change == "emptied") {
            QCOMPARE(::unlink(inTrash.c_str()), 0);
            QCOMPARE(::unlink(info.c_str()), 0);
        } else if (change == "folder gone") {
            QCOMPARE(::rename(c.parent.c_str(), (c.parent + ".old").c_str()), 0);
        } else if (change == "folder link") {
            QCOMPARE(::rename(c.parent.c_str(), (c.parent + ".old").c_str()), 0);
            QCOMPARE(::symlink(outside.c_str(), c.parent.c_str()), 0);
        }
        const auto trashBefore = statusOf(inTrash);
        const auto infoBefore = readFile(info);

        const PutBackOutcome outcome = trash.putBack(*moved.trashed);
        QCOMPARE(int(outcome.kind), expected);
        if (expected == int(PutBackOutcome::Kind::putBack)) {
            QCOMPARE(itemContent(item, isDirectory), std::optional<std::string>(content));
            QVERIFY(sameIdentity(*statusOf(item), request.expected));
            QVERIFY(namesIn(c.trash + "/files").empty());
            QVERIFY(namesIn(c.trash + "/info").empty());
            QCOMPARE(int(trash.putBack(*moved.trashed).kind), int(PutBackOutcome::Kind::itemGone));  // only once
            return;
        }
        // Refused: the Trash is as it was and nothing was written elsewhere.
        const auto trashAfter = statusOf(inTrash);
        QCOMPARE(bool(trashAfter), bool(trashBefore));
        if (trashBefore) QVERIFY(sameIdentity(*trashAfter, *trashBefore));
        QCOMPARE(readFile(info), infoBefore);
        QVERIFY(namesIn(outside).empty());
        if (change == "place taken") QCOMPARE(readFile(item), std::optional<std::string>("newcomer"));
        if (change == "replaced in Trash" || change == "touched in Trash" || change == "info removed" ||
            change == "info copied" || change == "info edited" || change == "emptied")
            QVERIFY(!statusOf(item));
    }

    // The desktop's own tools read what we write: trash-cli lists the item
    // under its original path and restores it there.
    void standardToolsListAndRestore() {
        const QString list = QStandardPaths::findExecutable("trash-list");
        if (list.isEmpty()) QSKIP("trash-list (trash-cli) is not installed; the format is checked by parsing only");
        const Case c = newCase();
        const std::string item = c.parent + "/Quarterly report \xc3\xbc 100%.zip";
        QVERIFY(writeFile(item, "figures"));
        QCOMPARE(kindName(FreedesktopTrash(c.trash).moveToTrash(requestFor(item, c.parent)).kind),
                 std::string("moved"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(c.base + "/home"));
        env.insert("XDG_DATA_HOME", QString::fromStdString(c.base + "/xdg"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(list, {});
        QVERIFY(process.waitForFinished(20000));
        const QString listed = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpression line("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d " +
                                          QRegularExpression::escape(QString::fromStdString(item)) + "$",
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(listed).hasMatch(), qPrintable(listed));

        const QString restore = QStandardPaths::findExecutable("trash-restore");
        if (restore.isEmpty()) QSKIP("trash-restore is not installed; listing was checked");
        process.setWorkingDirectory(QString::fromStdString(c.parent));
        process.start(restore, {QString::fromStdString(c.parent)});
        process.write("0\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(readFile(item), std::optional<std::string>("figures"));
        QVERIFY(namesIn(c.trash + "/info").empty());
    }
};

QTEST_GUILESS_MAIN(FreedesktopTrashTest)
#include "tst_freedesktop_trash.moc"
