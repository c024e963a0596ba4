// The map of where the space went, kept by the deep walk: its totals agree
// with du's on trees with hard links, sparse files, unreadable folders and
// mounts inside; each folder keeps its largest files up to the bound; a
// stopped dive keeps a partial tree; a dive of a chosen folder or of a disk
// stays on its own file system.
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#include <sstream>

#include "DeepEngineFixture.h"
#include "DeepWalk.h"
#include "SpaceTree.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

// Why no tmpfs could be mounted in the test's own mount namespace; empty
// when it could.
std::string mountsUnavailable;

void enterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        mountsUnavailable = std::string("no private mount namespace: ") + std::strerror(errno);
}

bool mountTmpfs(const std::string& folder) {
    makeFolder(folder);
    return ::mount("dustwane-test", folder.c_str(), "tmpfs", 0, "size=16m,mode=0755") == 0;
}

// The first figure du prints for `path` with `options`; -1 when it fails.
std::int64_t duFigure(const std::string& options, const std::string& path) {
    const std::string command = "du " + options + " -- '" + path + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    long long figure = -1;
    if (std::fscanf(pipe, "%lld", &figure) != 1) figure = -1;
    ::pclose(pipe);
    return figure;
}

const SpaceFolder* child(const SpaceTree& tree, const SpaceFolder& folder, std::string_view name) {
    for (std::uint32_t at = folder.firstChild; at != SpaceFolder::none; at = tree.folder(at).nextSibling)
        if (tree.name(tree.folder(at)) == name) return &tree.folder(at);
    return nullptr;
}

void writeAt(const std::string& path, std::int64_t offset, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

enum class Shape { filesAndFolders, hardLinks, sparse, linksAndOthers, unreadable, mountInside };

void build(Shape shape, const std::string& a) {
    writeFile(a + "/docs/letter.txt", 12'345, "dear sir ");
    writeFile(a + "/docs/deeper/still/notes.md", 777, "n");
    writeFile(a + "/empty.bin", 0);
    switch (shape) {
        case Shape::filesAndFolders:
            for (int i = 0; i < 30; ++i) writeFile(a + "/many/f" + std::to_string(i), 100 * i + 1, "x");
            makeFolder(a + "/hollow/er");
            break;
        case Shape::hardLinks:
            writeFile(a + "/one/original", 300'000, "h");
            makeFolder(a + "/two");
            QCOMPARE(::link((a + "/one/original").c_str(), (a + "/two/again").c_str()), 0);
            QCOMPARE(::link((a + "/one/original").c_str(), (a + "/one/third").c_str()), 0);
            break;
        case Shape::sparse:
            writeFile(a + "/holes/disk.img", 2'000'000'000);
            writeAt(a + "/holes/disk.img", 1'000'000, std::string(70'000, 'd'));
            break;
        case Shape::linksAndOthers:
            makeLink("docs/letter.txt", a + "/shortcut");
            makeLink("/nowhere/at/all/" + std::string(200, 'z'), a + "/dangling");
            QCOMPARE(::mkfifo((a + "/pipe").c_str(), 0644), 0);
            break;
        case Shape::unreadable:
            writeFile(a + "/locked/inside.bin", 50'000, "l");
            writeFile(a + "/locked/below/more.bin", 50'000, "l");
            writeFile(a + "/listonly/a.bin", 9'000, "l");
            QCOMPARE(::chmod((a + "/locked").c_str(), 0), 0);
            QCOMPARE(::chmod((a + "/listonly").c_str(), 0444), 0);
            break;
        case Shape::mountInside:
            QVERIFY(mountTmpfs(a + "/mounted"));
            writeFile(a + "/mounted/inside.bin", 200'000, "m");
            writeFile(a + "/mounted/sub/more.bin", 5'000, "m");
            break;
    }
}

}  // namespace

class SpaceTreeTest : public QObject {
    Q_OBJECT

private slots:
    // The area's totals are du's: -B1 for disk usage, -b for apparent
    // size, with -x when the dive stays on one file system.
    void totalsEqualDu_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("oneFileSystem");
        QTest::addColumn<bool>("unprivileged");
        QTest::addRow("files and folders") << int(Shape::filesAndFolders) << false << false;
        QTest::addRow("hard links") << int(Shape::hardLinks) << false << false;
        QTest::addRow("sparse file") << int(Shape::sparse) << false << false;
        QTest::addRow("links, fifo") << int(Shape::linksAndOthers) << false << false;
        QTest::addRow("unreadable folders") << int(Shape::unreadable) << false << true;
        QTest::addRow("mount inside, crossed") << int(Shape::mountInside) << false << false;
        QTest::addRow("mount inside, one file system") << int(Shape::mountInside) << true << false;
        QTest::addRow("one file system, none inside") << int(Shape::hardLinks) << true << false;
    }
    void totalsEqualDu() {
        QFETCH(int, shape);
        QFETCH(bool, oneFileSystem);
        QFETCH(bool, unprivileged);
        if (Shape(shape) == Shape::mountInside && !mountsUnavailable.empty()) QSKIP(mountsUnavailable.c_str());
        Fixture fixture;
        const std::string a = fixture.area;
        build(Shape(shape), a);
        if (QTest::currentTestFailed()) return;
        DeepConfiguration configuration = fixture.configuration();
        configuration.oneFileSystem = oneFileSystem;
        const std::string x = oneFileSystem ? " -x" : "";
        const std::string out = inChild([&] {
            // As root, permission bits would not stop the walk: drop to nobody.
            if (unprivileged && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
                return std::string("could not drop privileges");
            const RunRecord run = runDeep(configuration);
            const SpaceTree& tree = *run.result.spaceTree;
            const SpaceFolder& root = tree.folder(tree.roots().at(0));
            std::ostringstream text;
            text << root.total.disk << " " << root.total.apparent << " / " << duFigure("-s -B1" + x, a) << " "
                 << duFigure("-s -b" + x, a);
            return text.str();
        });
        ::chmod((a + "/locked").c_str(), 0755);
        ::chmod((a + "/listonly").c_str(), 0755);
        if (Shape(shape) == Shape::mountInside) ::umount2((a + "/mounted").c_str(), MNT_DETACH);
        std::istringstream parts(out);
        std::int64_t disk = 0, apparent = 0, duDisk = -2, duApparent = -2;
        std::string slash;
        parts >> disk >> apparent >> slash >> duDisk >> duApparent;
        QVERIFY2(slash == "/", out.c_str());
        QCOMPARE(disk, duDisk);
        QCOMPARE(apparent, duApparent);
    }

    // Figures of one folder: counts, newest change, unreadable and other
    // file system marks where they lie.
    void foldersCarryCountsAndMarks() {
        if (!mountsUnavailable.empty()) QSKIP(mountsUnavailable.c_str());
        Fixture fixture;
        const std::string a = fixture.area;
        writeFile(a + "/docs/one.txt", 10, "1");
        writeFile(a + "/docs/sub/two.txt", 10, "2");
        setModified(a + "/docs/sub/two.txt", 1'700'000'000);
        setModified(a + "/docs/one.txt", 1'600'000'000);
        setModified(a + "/docs/sub", 1'500'000'000);
        setModified(a + "/docs", 1'500'000'000);
        QVERIFY(mountTmpfs(a + "/elsewhere"));
        writeFile(a + "/elsewhere/big.bin", 100'000, "e");
        DeepConfiguration configuration = fixture.configuration();
        configuration.oneFileSystem = true;
        const RunRecord run = runDeep(configuration);
        ::umount2((a + "/elsewhere").c_str(), MNT_DETACH);
        const SpaceTree& tree = *run.result.spaceTree;
        const SpaceFolder& root = tree.folder(tree.roots().at(0));
        QCOMPARE(tree.name(root), std::string_view(a));
        const SpaceFolder* docs = child(tree, root, "docs");
        QVERIFY(docs != nullptr);
        QCOMPARE(docs->filesBelow, 2u);
        QCOMPARE(docs->foldersBelow, 1u);
        QCOMPARE(docs->newest, 1'700'000'000);
        QCOMPARE(docs->total.apparent, 20 + 2 * 4096);
        const SpaceFolder* elsewhere = child(tree, root, "elsewhere");
        QVERIFY(elsewhere != nullptr);
        QCOMPARE(int(elsewhere->marks), int(spaceOtherFileSystem));
        QCOMPARE(elsewhere->total.disk, 0);
        QCOMPARE(tree.pathOf(tree.find(a + "/docs/sub")), a + "/docs/sub");
        QCOMPARE(tree.find(a + "/docs/nothing"), SpaceFolder::none);
        QVERIFY(!tree.partial());
    }

    // Each folder keeps its largest files by name, largest first; the rest
    // are one "other files" figure; a name that is not UTF-8 is kept as is.
    void keptFilesAreBounded() {
        Fixture fixture;
        const std::string folder = fixture.area + "/many";
        const std::string oddName = "caf\xe9-\xff.bin";
        // Sizes apart by more than a block, so that disk usage orders them too.
        for (int i = 1; i <= 12; ++i) writeFile(folder + "/file" + std::to_string(i), i * 5000, "k");
        writeFile(folder + "/" + oddName, 100'000, "o");
        const RunRecord run = runDeep(fixture.configuration());
        ::unlink((folder + "/" + oddName).c_str());  // a name Qt could not remove
        const SpaceTree& tree = *run.result.spaceTree;
        const SpaceFolder* many = child(tree, tree.folder(tree.roots().at(0)), "many");
        QVERIFY(many != nullptr);
        QCOMPARE(std::size_t(many->keptFiles), keptFilesPerFolder);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < many->keptFiles; ++i)
            names.emplace_back(tree.name(tree.fileAt(many->firstFile + std::uint32_t(i))));
        QCOMPARE(names, (std::vector<std::string>{oddName, "file12", "file11", "file10", "file9"}));
        QCOMPARE(tree.fileAt(many->firstFile + 1).apparent, 60'000);
        QCOMPARE(many->otherFileCount, 13u - keptFilesPerFolder);
        QCOMPARE(many->otherFiles.apparent, std::int64_t(5000 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8)));
        QCOMPARE(many->filesBelow, 13u);
    }

    // A dive stopped during the walk keeps what it walked: the tree says it
    // is partial, and so do the folders it was in.
    void stoppedDiveKeepsPartialTree() {
        Fixture fixture;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 400; ++k)
                writeFile(fixture.area + "/d" + std::to_string(i) + "/f" + std::to_string(k), 10, "s");
        CancellationFlag flag;
        RunHooks hooks;
        hooks.onProgress = [&flag](const DeepProgress& progress) {
            if (progress.examined >= 700) flag.requestStop();
        };
        const RunRecord run = runDeep(fixture.configuration(), flag, hooks);
        QVERIFY(run.result.cancelled);
        const SpaceTree& tree = *run.result.spaceTree;
        QVERIFY(tree.partial());
        const SpaceFolder& root = tree.folder(tree.roots().at(0));
        QVERIFY(root.marks & spacePartial);
        QVERIFY(root.filesBelow > 0);
        QVERIFY(root.filesBelow < 1600u);
        const RunRecord whole = runDeep(fixture.configuration());
        QVERIFY(!whole.result.spaceTree->partial());
        QCOMPARE(whole.result.spaceTree->folder(whole.result.spaceTree->roots().at(0)).filesBelow, 1600u);
    }

    // A disk's dive: the mount point as the one area, on its file system
    // only; its Trash is left alone and marked, and leads are still found.
    void diskDiveStaysOnItsDisk() {
        if (!mountsUnavailable.empty()) QSKIP(mountsUnavailable.c_str());
        Fixture fixture;
        const std::string disk = fixture.root + "/disk";
        QVERIFY(mountTmpfs(disk));
        writeFile(disk + "/backup.zip", 2'000'000, "z");
        writeFile(disk + "/.Trash-0/files/gone.zip", 3'000'000, "t");
        QVERIFY(mountTmpfs(disk + "/inner"));
        writeFile(disk + "/inner/elsewhere.zip", 2'000'000, "e");
        DeepConfiguration configuration = fixture.configuration({disk});
        configuration.places = linuxPlaces(PlaceEnvironment::current());
        configuration.places.deep.system.reset();
        configuration.oneFileSystem = true;
        const RunRecord run = runDeep(configuration);
        const std::int64_t du = duFigure("-s -B1 -x --exclude=.Trash-0", disk);
        ::umount2((disk + "/inner").c_str(), MNT_DETACH);
        ::umount2(disk.c_str(), MNT_DETACH);
        const SpaceTree& tree = *run.result.spaceTree;
        const SpaceFolder& root = tree.folder(tree.roots().at(0));
        const SpaceFolder* trash = child(tree, root, ".Trash-0");
        QVERIFY(trash != nullptr);
        QVERIFY(trash->marks & spaceLeftAlone);
        QVERIFY(child(tree, root, "inner")->marks & spaceOtherFileSystem);
        QCOMPARE(root.total.disk - trash->total.disk, du);
        std::vector<std::string> leads;
        for (const DeepFinding& lead : run.result.candidates) leads.push_back(lead.url);
        QCOMPARE(leads, std::vector<std::string>{disk + "/backup.zip"});
    }
};

int main(int argc, char** argv) {
    enterPrivateMounts();
    dustwane::test::isolateHome();
    QCoreApplication app(argc, argv);
    SpaceTreeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_space_tree.moc"
