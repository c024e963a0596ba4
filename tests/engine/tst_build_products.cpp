// The build products of a developer's projects on the Linux profile: each
// offered only beside (or holding) its project's marker, the traps never,
// a product inside a product once, nothing from hidden folders, the other
// places, the Trash or another file system; the search's bounds and its
// notice; names, risks by age; and a product moved to the real Trash of a
// fixture home and put back. The test runs in a private mount namespace, so
// that a small tmpfs can stand for another file system.
#include <QtTest>

#include <ftw.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "Cleanup.h"
#include "NoticeLines.h"
#include "DeveloperHomeScan.h"
#include "FreedesktopTrash.h"
#include "HomeTrash.h"
#include "Paths.h"
#include "Places.h"
#include "RadazarEngine.h"
#include "ScriptedDirectoryAccess.h"
#include "TrashTestSupport.h"

Q_DECLARE_METATYPE(dustwane::Explanation)

using namespace dustwane;
using fixture::DeveloperHome;
using fixture::named;
using fixture::scan;

namespace {

std::string namespaceUnavailable;

// Every entry at or below `path` last modified at `seconds`.
void age(const std::string& path, std::int64_t seconds) {
    static std::int64_t when = 0;
    when = seconds;
    ::nftw(
        path.c_str(),
        [](const char* entry, const struct stat*, int, FTW*) {
            fixture::setModified(entry, when, 0);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

const std::string npmReason = "Node.js packages; npm, pnpm or Yarn installs them again from package.json.";

// One project per row, below ~/code: the files written in it (1000 bytes
// each; a name ending in "/" is a folder, "@x" a link to x), and the product
// offered, by its path in the project, or none.
struct ProjectRow {
    const char* project;
    std::vector<std::string> files;
    const char* product;
};

const ProjectRow projectRows[] = {
    // Offered beside (or holding) the marker.
    {"npm", {"package.json", "node_modules/left-pad/index.js"}, "node_modules"},
    {"caf\xe9 (not UTF-8)", {"package.json", "node_modules/left-pad/index.js"}, "node_modules"},
    {"next", {"package.json", ".next/cache/webpack.pack"}, ".next"},
    {"angular", {"angular.json", ".angular/cache/17.0.0/x", ".angular/other/y"}, ".angular/cache"},
    {"cargo", {"Cargo.toml", "src/main.rs", "target/debug/app"}, "target"},
    {"maven", {"pom.xml", "target/classes/App.class"}, "target"},
    {"cmake", {"CMakeLists.txt", "build/CMakeCache.txt", "build/CMakeFiles/app.dir/main.o"}, "build"},
    {"cmake-any-name", {"CMakeLists.txt", "out/debug/CMakeCache.txt", "out/debug/CMakeFiles/x.o"}, "out/debug"},
    {"venv", {"pyproject.toml", ".venv/pyvenv.cfg", ".venv/lib/python3.11/site.py"}, ".venv"},
    {"venv-any-name", {"env/pyvenv.cfg", "env/bin/python"}, "env"},
    {"pycache", {"pkg/__init__.py", "pkg/__pycache__/mod.cpython-311.pyc"}, "pkg/__pycache__"},
    {"pycache-script", {"tool.py", "__pycache__/tool.cpython-311.pyc"}, "__pycache__"},
    {"tox", {"tox.ini", ".tox/py311/lib/x.py"}, ".tox"},
    {"mypy", {"pyproject.toml", ".mypy_cache/3.11/app.data.json"}, ".mypy_cache"},
    {"pytest", {"pytest.ini", ".pytest_cache/v/cache/lastfailed"}, ".pytest_cache"},
    {"ruff", {"ruff.toml", ".ruff_cache/0.4.0/cache"}, ".ruff_cache"},
    {"gradle", {"settings.gradle.kts", ".gradle/8.5/checksums/x.bin"}, ".gradle"},
    {"cabal", {"cabal.project", "dist-newstyle/cache/plan.json"}, "dist-newstyle"},
    {"cabal-file", {"app.cabal", "dist-newstyle/build/x"}, "dist-newstyle"},
    {"stack", {"stack.yaml", ".stack-work/dist/x"}, ".stack-work"},
    {"mix", {"mix.exs", "_build/dev/lib/app/ebin/app.beam"}, "_build"},
    {"dune", {"dune-project", "_build/default/main.exe"}, "_build"},
    {"zig", {"build.zig", "zig-cache/o/x"}, "zig-cache"},
    {"zig-new", {"build.zig", ".zig-cache/o/x"}, ".zig-cache"},
    {"dart", {"pubspec.yaml", ".dart_tool/package_config.json"}, ".dart_tool"},
    {"elm", {"elm.json", "elm-stuff/0.19.1/d.dat"}, "elm-stuff"},
    // Without the marker.
    {"npm-bare", {"node_modules/left-pad/index.js"}, ""},
    {"next-bare", {".next/cache/webpack.pack"}, ""},
    {"angular-bare", {".angular/cache/17.0.0/x"}, ""},
    {"cargo-bare", {"target/debug/app"}, ""},
    {"cmake-cache-only", {"build/CMakeCache.txt"}, ""},
    {"pycache-bare", {"__pycache__/tool.cpython-311.pyc", "README"}, ""},
    {"tox-bare", {".tox/py311/x"}, ""},
    {"gradle-bare", {".gradle/8.5/x"}, ""},
    {"cabal-bare", {"dist-newstyle/x"}, ""},
    {"mix-bare", {"_build/dev/x"}, ""},
    {"zig-bare", {"zig-cache/o/x"}, ""},
    {"npm-marker-is-elsewhere", {"web/package.json", "node_modules/x/index.js"}, ""},
    // The traps: a project's own folders, and look-alikes.
    {"cmake-in-source", {"CMakeLists.txt", "CMakeCache.txt", "CMakeFiles/x.o"}, ""},
    {"venv-in-project-root", {"pyvenv.cfg", "pyproject.toml", "bin/python", "lib/site.py"}, ""},
    {"target-holding-a-repository", {"Cargo.toml", "target/.git/HEAD", "target/src/lib.rs"}, ""},
    {"go-vendor", {"go.mod", "vendor/modules.txt", "vendor/example.com/x/x.go"}, ""},
    {"composer-vendor", {"composer.json", "composer.lock", "vendor/autoload.php"}, ""},
    {"dotnet-bin", {"app.csproj", "bin/Debug/app.dll"}, ""},
    {"dist-beside-package-json", {"package.json", "dist/index.js"}, ""},
    {"dist-bare", {"dist/app-1.0.tar.gz"}, ""},
    {"terraform", {"main.tf", ".terraform.lock.hcl", ".terraform/providers/x", "terraform.tfstate"}, ""},
    {"build-without-build-marker", {"CMakeLists.txt", "build/package.sh"}, ""},
    {"linked-node-modules", {"package.json", "@../npm/node_modules"}, ""},
};

void furnish(DeveloperHome& home, const std::string& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (file.starts_with("@")) {
            const std::string name = paths::lastComponent(file.substr(1));
            fixture::makeLink(file.substr(1), home.path(folder + "/" + name));
        } else if (file.ends_with("/")) {
            fixture::makeFolder(home.path(folder + "/" + file));
        } else {
            home.file(folder + "/" + file, 1000);
        }
    }
}

// Named from the folder of its marker: the folder it lies in, or (for a
// product in a hidden parent of its own) the one above.
ItemName label(const std::string& product, const std::string& project) {
    if (product.starts_with(".angular/")) return {product, "~/" + project};
    const std::string path = project + "/" + product;
    return {paths::lastComponent(path), "~/" + paths::parent(path)};
}

bool isInside(const RadazarItem& item, const std::string& folder) {
    return paths::isAtOrUnder(paths::standardize(item.url), folder);
}

}  // namespace

class BuildProductsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DeveloperHome> projects_;
    ScanReport projectsReport_;

    const ScanReport& projectsReport() {
        if (!projects_) {
            projects_ = std::make_unique<DeveloperHome>();
            for (const ProjectRow& row : projectRows)
                furnish(*projects_, std::string("code/") + row.project, row.files);
            projectsReport_ = scan(linuxPlaces({}));
        }
        projects_->use();
        return projectsReport_;
    }

private slots:
    // Qt's removal of the fixture cannot name what is not UTF-8.
    void cleanupTestCase() {
        if (projects_) trashtest::removeTree(projects_->path("code"));
        projects_.reset();
    }

    // Each ecosystem's product with its marker, none without, no trap.
    void projects_data() {
        QTest::addColumn<std::string>("project");
        QTest::addColumn<std::string>("product");
        for (const ProjectRow& row : projectRows)
            QTest::addRow("%s", row.project) << std::string(row.project) << std::string(row.product);
    }
    void projects() {
        QFETCH(std::string, project);
        QFETCH(std::string, product);
        const ScanReport& report = projectsReport();
        const std::string folder = projects_->path("code/" + project);
        std::vector<const RadazarItem*> inProject;
        for (const RadazarItem& item : report.items)
            if (isInside(item, folder)) inProject.push_back(&item);
        if (product.empty()) {
            QCOMPARE(inProject.size(), std::size_t(0));
            return;
        }
        QCOMPARE(inProject.size(), std::size_t(1));
        const RadazarItem& item = *inProject[0];
        QCOMPARE(item.url, folder + "/" + product);
        QCOMPARE(item.name, label(product, "code/" + project));
        QCOMPARE(item.category, RadazarCategory::xcode);
        QVERIFY(item.sizeComplete);
        QVERIFY(item.bytes > 0);
        // Made just now, long after the scan's clock: for careful review.
        QCOMPARE(item.risk, Risk::review);
        QVERIFY(report.productParents.count(paths::parent(item.id)));
    }

    // The whole report: the developer home's thirteen candidates and the
    // products, each once and none inside another; no notice.
    void projectsReportAsAWhole() {
        const ScanReport& report = projectsReport();
        QCOMPARE(report.notices, std::vector<Notice>{});
        std::size_t products = 0;
        for (const ProjectRow& row : projectRows) products += std::string(row.product).empty() ? 0 : 1;
        QCOMPARE(report.items.size(), 13 + products);
        QCOMPARE(report.productParents.size(), products);
        std::set<std::string> ids;
        for (const RadazarItem& a : report.items) {
            QVERIFY2(ids.insert(a.id).second, a.id.c_str());
            for (const RadazarItem& b : report.items)
                QVERIFY2(&a == &b || !isInside(a, paths::standardize(b.url)), (a.url + " in " + b.url).c_str());
        }
    }

    // A product holding products, and a build tree holding a project: each
    // listed once, as the outer product.
    void productInsideAProduct() {
        DeveloperHome home;
        furnish(home, "code/mono",
                {"package.json", "node_modules/a/package.json", "node_modules/a/node_modules/b/index.js",
                 "node_modules/.venv/pyvenv.cfg", "packages/web/package.json", "packages/web/node_modules/c/index.js"});
        furnish(home, "code/engine",
                {"CMakeLists.txt", "build/CMakeCache.txt", "build/CMakeFiles/x.o", "build/_deps/lib-src/package.json",
                 "build/_deps/lib-src/node_modules/x/index.js"});
        const ScanReport report = scan(linuxPlaces({}));
        std::set<std::pair<std::string, std::string>> names;
        for (const RadazarItem& item : report.items)
            if (!item.name.project.empty()) names.insert({item.name.name, item.name.project});
        QCOMPARE(names, (std::set<std::pair<std::string, std::string>>{{"node_modules", "~/code/mono"},
                                                                       {"node_modules", "~/code/mono/packages/web"},
                                                                       {"build", "~/code/engine"}}));
    }

    // Only the home's own projects: not in hidden folders, not in the other
    // places' folders (here all named by the environment, so none is
    // hidden) or the Trash, not through a link; but in the user folders.
    // What lies in the folders left alone is not even opened by the search.
    void whereTheSearchLooks() {
        DeveloperHome home;
        const std::map<std::string, std::string> projects = {
            {".hidden/app", "in-hidden"}, {"Caches/app", "in-caches"},   {"Settings/app", "in-settings"},
            {"Data/app", "in-data"},      {"Fetched/app", "in-fetched"}, {"Papers/thesis", "in-papers"},
            {"code/real", "in-real"}};
        for (const auto& [folder, inner] : projects)
            furnish(home, folder, {"package.json", "node_modules/" + inner + "/index.js"});
        fixture::makeLink(home.path("code/real"), home.path("code/linked"));
        PlaceEnvironment environment;
        environment.xdgCacheHome = home.path("Caches");
        environment.xdgConfigHome = home.path("Settings");
        environment.xdgDataHome = home.path("Data");
        home.file("Settings/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
        fixture::ScriptedStepFiles files;
        const ScanReport report = scan(linuxPlaces(environment), files);
        std::set<std::string> products;
        for (const RadazarItem& item : report.items)
            if (item.name.name == "node_modules") products.insert(item.name.project);
        QCOMPARE(products, (std::set<std::string>{"~/Papers/thesis", "~/code/real"}));
        // Opened once each by a size assessment: the two products' and the
        // cache folder's "app", a candidate of the Temporary Cupboards.
        const std::vector<std::string> opened = files.steps.openedNames();
        for (const auto& [folder, inner] : projects) {
            const bool assessed = inner == "in-papers" || inner == "in-real" || inner == "in-caches";
            QVERIFY2(std::count(opened.begin(), opened.end(), inner) == (assessed ? 1 : 0), inner.c_str());
        }
    }

    // The folders the environment named that were refused are not searched
    // either, nor the Trash of a data folder that is the home itself.
    void refusedFoldersAreNotSearched() {
        DeveloperHome home;
        furnish(home, "Trash/files/app", {"package.json", "node_modules/x/index.js"});
        furnish(home, "Borrowed/app", {"package.json", "node_modules/x/index.js"});
        furnish(home, "code/real", {"package.json", "node_modules/x/index.js"});
        const bool chowned = fixture::runningAsRoot() && ::chown(home.path("Borrowed").c_str(), 65534, 65534) == 0;
        PlaceEnvironment environment;
        environment.xdgDataHome = home.real();
        if (chowned) environment.xdgCacheHome = home.path("Borrowed");
        const ScanReport report = scan(linuxPlaces(environment));
        std::set<std::string> products;
        for (const RadazarItem& item : report.items)
            if (item.name.name == "node_modules") products.insert(item.name.project);
        std::set<std::string> expected{"~/code/real"};
        if (!chowned) expected.insert("~/Borrowed/app");
        QCOMPARE(products, expected);
        QCOMPARE(report.notices.size(), std::size_t(chowned ? 2 : 1));
    }

    // A folder on another file system is not entered, and a product that is
    // one is not offered.
    void otherFileSystems() {
        if (!namespaceUnavailable.empty()) QSKIP(namespaceUnavailable.c_str());
        DeveloperHome home;
        std::string unavailable;
        trashtest::TestMounts mounts(unavailable);
        fixture::makeFolder(home.path("code"));
        QVERIFY2(mounts.tmpfs(home.path("code/disk")), unavailable.c_str());
        furnish(home, "code/disk/app", {"package.json", "node_modules/x/index.js"});
        furnish(home, "code/mounted", {"package.json"});
        QVERIFY2(mounts.tmpfs(home.path("code/mounted/node_modules")), unavailable.c_str());
        home.file("code/mounted/node_modules/y/index.js", 1000);
        furnish(home, "code/local", {"package.json", "node_modules/z/index.js"});
        fixture::ScriptedStepFiles files;
        const ScanReport report = scan(linuxPlaces({}), files);
        std::set<std::string> products;
        for (const RadazarItem& item : report.items)
            if (item.name.name == "node_modules") products.insert(item.name.project);
        QCOMPARE(products, std::set<std::string>{"~/code/local"});
        const std::vector<std::string> opened = files.steps.openedNames();
        QVERIFY(std::find(opened.begin(), opened.end(), std::string("app")) == opened.end());
        QVERIFY(std::find(opened.begin(), opened.end(), std::string("y")) == opened.end());
        mounts.unmountAll();
    }

    // The depth and the entry budget the places name: the search stops
    // there, says so once, and what it reached before is still offered.
    void bounds_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<QString>("notice");
        const QStringList both{"~/code/shallow", "~/deep/a/b/c"};
        QTest::addRow("within both") << 16 << qint64(1'000'000) << both << "";
        QTest::addRow("depth") << 3 << qint64(1'000'000) << QStringList{"~/code/shallow"} << "productSearchDepth 3";
        QTest::addRow("depth enough") << 4 << qint64(1'000'000) << both << "";
        // Not even as far as the first project's third entry.
        QTest::addRow("budget") << 16 << qint64(2) << QStringList{} << "productSearchBudget 2";
    }
    void bounds() {
        QFETCH(int, depth);
        QFETCH(qint64, budget);
        QFETCH(QStringList, projects);
        QFETCH(QString, notice);
        DeveloperHome home;
        furnish(home, "code/shallow", {"package.json", "node_modules/x/index.js"});
        furnish(home, "deep/a/b/c", {"package.json", "node_modules/x/index.js"});
        Places places = linuxPlaces({});
        places.buildProducts.maximumDepth = depth;
        places.buildProducts.entryBudget = budget;
        const ScanReport report = scan(places);
        QStringList found;
        for (const RadazarItem& item : report.items)
            if (item.name.name == "node_modules") found << QString::fromStdString(item.name.project);
        found.sort();
        QCOMPARE(found, projects);
        std::vector<std::string> expected;
        if (!notice.isEmpty()) expected.push_back(notice.toStdString());
        QCOMPARE(fixture::noticeLines(report.notices), expected);
    }

    // A folder the search cannot read is not searched, and one notice
    // counts such folders; the rest is searched.
    void unreadableFolders() {
        DeveloperHome home;
        furnish(home, "code/locked/app", {"package.json", "node_modules/x/index.js"});
        furnish(home, "work/locked", {"a"});
        furnish(home, "code/open", {"package.json", "node_modules/x/index.js"});
        fixture::ScriptedStepFiles files;
        files.steps.failing = fixture::ScriptedDirectoryAccess::Step::openSubfolder;
        files.steps.name = "locked";
        files.steps.error = EACCES;
        const ScanReport report = scan(linuxPlaces({}), files);
        std::set<std::string> products;
        for (const RadazarItem& item : report.items)
            if (item.name.name == "node_modules") products.insert(item.name.project);
        QCOMPARE(products, std::set<std::string>{"~/code/open"});
        QCOMPARE(fixture::noticeLines(report.notices), std::vector<std::string>{"productFoldersUnreadable 2"});
    }

    // Rebuildable when nothing in the product changed in 7 days, however
    // deep; otherwise for careful review.
    void riskByAge_data() {
        QTest::addColumn<QString>("recentFile");  // "" when every entry is old
        QTest::addColumn<Risk>("risk");
        QTest::addColumn<Explanation>("explanation");
        using F = Explanation::Form;
        QTest::addRow("all old") << "" << Risk::rebuildable << Explanation{F::settledProduct, npmReason};
        QTest::addRow("one deep file recent")
            << "node_modules/a/lib/deep/new.js" << Risk::review << Explanation{F::recentProduct, npmReason};
        QTest::addRow("one folder recent")
            << "node_modules/a/lib" << Risk::review << Explanation{F::recentProduct, npmReason};
    }
    void riskByAge() {
        QFETCH(QString, recentFile);
        QFETCH(Risk, risk);
        QFETCH(Explanation, explanation);
        DeveloperHome home;
        furnish(home, "code/shop",
                {"package.json", "node_modules/a/index.js", "node_modules/a/lib/deep/new.js", "node_modules/b/x.js"});
        age(home.path("code/shop/node_modules"), DeveloperHome::oldSeconds);
        if (!recentFile.isEmpty())
            fixture::setModified(home.path("code/shop/" + recentFile.toStdString()), DeveloperHome::recentSeconds, 0);
        const ScanReport report = scan(linuxPlaces({}));
        const auto found = named(report, {"node_modules", "~/code/shop"});
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found[0]->risk, risk);
        QCOMPARE(found[0]->explanation, explanation);
    }

    // A product goes to the fixture home's own Trash with the same proofs as
    // every candidate, out of the folder it was found in (and the cleanup
    // allows no folder besides the places' and the products'), then back.
    void toTheTrashAndBack_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::addRow("home") << false;
        QTest::addRow("home through a link") << true;
    }
    void toTheTrashAndBack() {
        QFETCH(bool, throughLink);
        DeveloperHome home(throughLink);
        furnish(home, "code/shop", {"package.json", "node_modules/a/index.js"});
        furnish(home, "code/bare", {"node_modules/a/index.js"});
        const Places places = linuxPlaces({});
        PosixFileServices files;
        const ScanReport report = scan(places, files);
        const auto found = named(report, {"node_modules", "~/code/shop"});
        QCOMPARE(found.size(), std::size_t(1));
        const RadazarItem product = *found[0];
        const std::string project = home.path("code/shop");

        std::set<std::string> allowed = allowedParentsFor(std::nullopt, places, files);
        QVERIFY(!allowed.count(project));
        QVERIFY(!preCheckPasses({product}, allowed, files));
        allowed.insert(report.productParents.begin(), report.productParents.end());
        QCOMPARE(report.productParents, std::set<std::string>{project});
        QVERIFY(preCheckPasses({product}, allowed, files));
        // A folder of the same name where no product was found is refused.
        RadazarItem bare = product;
        bare.url = bare.id = home.path("code/bare/node_modules");
        bare.identity = *inspectIdentity(bare.url, files);
        QVERIFY(!preCheckPasses({bare}, allowed, files));

        FreedesktopTrash trash(homeTrashFolder(PlaceEnvironment::current(), files));
        const TrashMoveResults moved = performTrashMoves({product}, allowed, files, trash);
        QCOMPARE(moved.failures, std::vector<CleanupFailure>{});
        QCOMPARE(moved.movedNames, (std::vector<ItemName>{{"node_modules", "~/code/shop"}}));
        QVERIFY(!files.statusNoFollow(product.url));
        QCOMPARE(home.trashed(), std::vector<std::string>{"node_modules"});

        const PutBackOutcome back = trash.putBack(moved.movedItems.at(0));
        QCOMPARE(int(back.kind), int(PutBackOutcome::Kind::putBack));
        QVERIFY(files.statusNoFollow(product.url + "/a/index.js"));
        QCOMPARE(home.trashed(), std::vector<std::string>{});
    }

    // The macOS profile searches nothing.
    void notOnTheMacProfile() {
        DeveloperHome home;
        furnish(home, "code/shop", {"package.json", "node_modules/a/index.js"});
        QVERIFY(macosPlaces().buildProducts.kinds.empty());
        for (const RadazarItem& item : scan(macosPlaces()).items)
            QVERIFY2(item.name.project.empty(), item.name.name.c_str());
    }
};

int main(int argc, char** argv) {
    return trashtest::runInPrivateMountNamespace<BuildProductsTest>(argc, argv, namespaceUnavailable);
}

#include "tst_build_products.moc"
