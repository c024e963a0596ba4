// Textual path arithmetic: no disk access, raw bytes kept as they are.
#include <QtTest>

#include <string>

#include "FixtureSupport.h"
#include "Paths.h"

using namespace dustwane;

// Every slot checks pure string results, so QTEST_APPLESS_MAIN below is enough: no application
// object is created.
class PathsTest : public QObject {
    Q_OBJECT

private slots:
    // The '..' rows are the subtle ones. In an absolute path '..' stops at the root. In a relative
    // path a '..' with nothing left to cancel is kept. A relative path that cancels out entirely
    // becomes '.'. For example, "../a/../../b" keeps the first '..', lets 'a' be cancelled by the
    // next '..', keeps the third '..', then adds 'b', giving "../../b".
    void standardize_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("expected");
        QTest::addRow("plain") << std::string("/a/b") << std::string("/a/b");
        QTest::addRow("trailing separator") << std::string("/a/b/") << std::string("/a/b");
        QTest::addRow("root stays root") << std::string("/") << std::string("/");
        QTest::addRow("repeated separators") << std::string("//a///b//") << std::string("/a/b");
        QTest::addRow("dot") << std::string("/a/./b/.") << std::string("/a/b");
        QTest::addRow("dot dot") << std::string("/a/b/../c") << std::string("/a/c");
        QTest::addRow("dot dot to root") << std::string("/a/..") << std::string("/");
        // A '..' above the root is dropped, not kept: "/../../x" gives "/x".
        QTest::addRow("dot dot above root") << std::string("/../../x") << std::string("/x");
        // Only whole components equal to '.' or '..' are special. Names that merely contain dots
        // are kept.
        QTest::addRow("dots inside a name") << std::string("/a/..b/c..") << std::string("/a/..b/c..");
        QTest::addRow("relative stays relative") << std::string("a/./b/") << std::string("a/b");
        QTest::addRow("relative climbing") << std::string("../a/../../b") << std::string("../../b");
        QTest::addRow("relative cancelling") << std::string("a/..") << std::string(".");
        // Empty input stays empty here, unlike standardizeFolder, which turns it into '.'.
        QTest::addRow("empty") << std::string() << std::string();
        // Bytes that are not UTF-8 pass through unchanged. Only the '.' component and the trailing
        // separator are removed.
        QTest::addRow("not UTF-8") << std::string("/h/caf\xe9/./\xff\xfe/") << std::string("/h/caf\xe9/\xff\xfe");
    }
    void standardize() {
        QFETCH(std::string, path);
        QFETCH(std::string, expected);
        QCOMPARE(paths::standardize(path), expected);
    }

    // Each row gives lastComponent, the extension as written, the lower-case rule hasExtension
    // must accept, and parent. An empty extension or rule skips that check.
    void components_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("last");
        QTest::addColumn<std::string>("extension");
        QTest::addColumn<std::string>("lowered");
        QTest::addColumn<std::string>("parent");
        QTest::addRow("file") << std::string("/d/Installer.DMG") << std::string("Installer.DMG") << std::string("DMG")
                              << std::string("dmg") << std::string("/d");
        // Only the part after the last dot counts as the extension, so the rule is "gz", not
        // "tar.gz".
        QTest::addRow("double extension") << std::string("/d/backup.tar.gz") << std::string("backup.tar.gz")
                                          << std::string("gz") << std::string("gz") << std::string("/d");
        // A leading dot starts a hidden name, not an extension.
        QTest::addRow("hidden, no extension")
            << std::string("/d/.zshrc") << std::string(".zshrc") << std::string() << std::string() << std::string("/d");
        QTest::addRow("hidden with extension") << std::string("/d/.cache.zip") << std::string(".cache.zip")
                                               << std::string("zip") << std::string("zip") << std::string("/d");
        QTest::addRow("trailing separator") << std::string("/d/Folder.zip/") << std::string("Folder.zip")
                                            << std::string("zip") << std::string("zip") << std::string("/d");
        // A trailing dot leaves an empty extension, so there is nothing to check.
        QTest::addRow("trailing dot") << std::string("/d/name.") << std::string("name.") << std::string()
                                      << std::string() << std::string("/d");
        QTest::addRow("top level") << std::string("/x") << std::string("x") << std::string() << std::string()
                                   << std::string("/");
        // The last component of the root is "/" itself, and its parent is the root too.
        QTest::addRow("root") << std::string("/") << std::string("/") << std::string() << std::string()
                              << std::string("/");
        QTest::addRow("root spelled twice")
            << std::string("//") << std::string("/") << std::string() << std::string() << std::string("/");
        // A bare relative name has "." as its parent.
        QTest::addRow("relative name") << std::string("x.iso") << std::string("x.iso") << std::string("iso")
                                       << std::string("iso") << std::string(".");
        // parent standardizes first: "/a/b/../c/" becomes "/a/c", whose parent is "/a".
        QTest::addRow("parent standardizes")
            << std::string("/a/b/../c/") << std::string("c") << std::string() << std::string() << std::string("/a");
        // The extension holds bytes outside ASCII, so no lower-case rule is given and hasExtension
        // is not checked for this row.
        QTest::addRow("not UTF-8 kept") << std::string("/d/\xc9T\xe9.Z\xc9P") << std::string("\xc9T\xe9.Z\xc9P")
                                        << std::string("Z\xc9P") << std::string() << std::string("/d");
    }
    void components() {
        QFETCH(std::string, path);
        QFETCH(std::string, last);
        QFETCH(std::string, extension);
        QFETCH(std::string, lowered);
        QFETCH(std::string, parent);
        QCOMPARE(paths::lastComponent(path), last);
        // ends_with compares against the name as written, so the extension column keeps its
        // original case.
        if (!extension.empty()) QVERIFY(last.ends_with("." + extension));
        // Extensions match their rule in any ASCII letter case.
        if (!lowered.empty()) QVERIFY(paths::hasExtension(last, lowered));
        QCOMPARE(paths::parent(path), parent);
    }

    // Rows pair hasExtension with withoutExtension. The stem drops the last dot and what follows
    // it, while a hidden name or a name without a dot keeps its whole text.
    void extensionRules_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("extension");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<std::string>("stem");
        QTest::addRow("plain") << std::string("Tool.app") << std::string("app") << true << std::string("Tool");
        QTest::addRow("upper case") << std::string("A.ZIP") << std::string("zip") << true << std::string("A");
        // "ip" is only a tail of the extension "zip", not the whole of it, so it does not match.
        QTest::addRow("other extension") << std::string("a.zip") << std::string("ip") << false << std::string("a");
        QTest::addRow("hidden, no extension")
            << std::string(".app") << std::string("app") << false << std::string(".app");
        // A rule may itself contain a dot and then matches the name's tail, while the stem still
        // loses only the last extension: "b.tar".
        QTest::addRow("two dots") << std::string("b.tar.gz") << std::string("tar.gz") << true << std::string("b.tar");
        // The stem drops the trailing dot even though no extension matches.
        QTest::addRow("trailing dot") << std::string("a.") << std::string("a") << false << std::string("a");
        QTest::addRow("no dot") << std::string("app") << std::string("app") << false << std::string("app");
        // Letter case aside by full Unicode case folding; bytes that are not
        // UTF-8 match nothing.
        QTest::addRow("KELVIN SIGN") << std::string("Setup.P\u212AG") << std::string("pkg") << true
                                     << std::string("Setup");
        QTest::addRow("LONG S") << std::string("a.\u017FNAP") << std::string("snap") << true << std::string("a");
        // Full folding can turn one code point into two letters, so the rule "ss" matches a single
        // capital sharp s.
        QTest::addRow("SHARP S as two letters")
            << std::string("a.\u1E9E") << std::string("ss") << true << std::string("a");
        QTest::addRow("ligature ffl") << std::string("a.\uFB04") << std::string("ffl") << true << std::string("a");
        // Half of a folded ligature does not count: the whole folded extension must equal the
        // rule.
        QTest::addRow("half a ligature") << std::string("a.\uFB01") << std::string("i") << false << std::string("a");
        // Full folding of U+0130 keeps a combining dot after the 'i', so the folded extension is
        // not "iso".
        QTest::addRow("I WITH DOT ABOVE keeps its dot")
            << std::string("a.\u0130so") << std::string("iso") << false << std::string("a");
        // A name made only of KELVIN SIGNs has no dot, so there is no extension to fold and the
        // stem is the whole name.
        QTest::addRow("KELVIN SIGN in a name of nothing else")
            << std::string("\u212A\u212A") << std::string("kkkk") << false << std::string("\u212A\u212A");
        // This row and the two after it hold invalid UTF-8, so they match no rule even where their
        // bytes resemble a folded letter.
        QTest::addRow("KELVIN SIGN cut short")
            << std::string("a.p\xe2\x84g") << std::string("pkg") << false << std::string("a");
        QTest::addRow("KELVIN SIGN without its lead byte")
            << std::string("a.p\x84\xaag") << std::string("pkg") << false << std::string("a");
        QTest::addRow("overlong k") << std::string("a.p\xc1\xabg") << std::string("pkg") << false << std::string("a");
        // Invalid bytes before the dot do not matter: only the extension is folded and compared.
        QTest::addRow("not UTF-8 before the dot")
            << std::string("\xff\xfe.Zip") << std::string("zip") << true << std::string("\xff\xfe");
        // An extension with invalid bytes matches nothing, even a rule that differs from it only
        // in ASCII case.
        QTest::addRow("extension outside ASCII")
            << std::string("a.Z\xc9P") << std::string("z\xc9p") << false << std::string("a");
    }
    void extensionRules() {
        QFETCH(std::string, name);
        QFETCH(std::string, extension);
        QFETCH(bool, matches);
        QFETCH(std::string, stem);
        QCOMPARE(paths::hasExtension(name, extension), matches);
        QCOMPARE(paths::withoutExtension(name), stem);
    }

    // Containment is decided by whole components: "/a/bc" starts with the text "/a/b" but sits
    // beside it, not under it.
    void isAtOrUnder_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("folder");
        QTest::addColumn<bool>("expected");
        QTest::addRow("itself") << std::string("/a/b") << std::string("/a/b") << true;
        QTest::addRow("below") << std::string("/a/b/c") << std::string("/a/b") << true;
        QTest::addRow("beside") << std::string("/a/bc") << std::string("/a/b") << false;
        QTest::addRow("above") << std::string("/a") << std::string("/a/b") << false;
        QTest::addRow("root holds all") << std::string("/x") << std::string("/") << true;
        // A relative path is never under "/", however short it is.
        QTest::addRow("relative not under root") << std::string("x") << std::string("/") << false;
    }
    void isAtOrUnder() {
        QFETCH(std::string, path);
        QFETCH(std::string, folder);
        QFETCH(bool, expected);
        QCOMPARE(paths::isAtOrUnder(path, folder), expected);
    }

    void standardizeFolder() {
        // Empty input names the current folder here, where standardize keeps it empty.
        QCOMPARE(paths::standardizeFolder(""), std::string("."));
        QCOMPARE(paths::standardizeFolder("/a/./b/"), std::string("/a/b"));
    }

    // append joins the two parts with exactly one separator and otherwise leaves the folder as
    // given. An empty folder yields the component alone.
    void append_data() {
        QTest::addColumn<std::string>("folder");
        QTest::addColumn<std::string>("component");
        QTest::addColumn<std::string>("expected");
        QTest::addRow("plain") << std::string("/a") << std::string("b") << std::string("/a/b");
        QTest::addRow("folder with separator") << std::string("/a/") << std::string("b") << std::string("/a/b");
        QTest::addRow("component with separator") << std::string("/a") << std::string("/b") << std::string("/a/b");
        QTest::addRow("root") << std::string("/") << std::string("b") << std::string("/b");
        QTest::addRow("several components")
            << std::string("/h") << std::string("Library/Caches") << std::string("/h/Library/Caches");
        // append does not standardize, so the '.' and '..' in the folder survive.
        QTest::addRow("folder not standardized")
            << std::string("/h/./x/..") << std::string("b") << std::string("/h/./x/../b");
        QTest::addRow("relative") << std::string("") << std::string("b") << std::string("b");
    }
    void append() {
        QFETCH(std::string, folder);
        QFETCH(std::string, component);
        QFETCH(std::string, expected);
        QCOMPARE(paths::append(folder, component), expected);
    }

    void rebased_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("expected");
        // rebased always runs with the pair "/home/ann" to "/var/home/ann". Every result comes
        // back standardized, and only paths at or under the old folder move.
        QTest::addRow("the folder itself") << std::string("/home/ann/") << std::string("/var/home/ann");
        QTest::addRow("below it") << std::string("/home/ann/./.cache") << std::string("/var/home/ann/.cache");
        // "/home/anna" shares a text prefix with "/home/ann" but is not under it, so it stays
        // where it is.
        QTest::addRow("beside it") << std::string("/home/anna/x") << std::string("/home/anna/x");
        // Paths elsewhere are still standardized: "/srv/../tmp/x" becomes "/tmp/x".
        QTest::addRow("elsewhere") << std::string("/srv/../tmp/x") << std::string("/tmp/x");
        QTest::addRow("above it") << std::string("/home") << std::string("/home");
    }
    void rebased() {
        QFETCH(std::string, path);
        QFETCH(std::string, expected);
        QCOMPARE(paths::rebased(path, "/home/ann", "/var/home/ann"), expected);
    }
};

QTEST_APPLESS_MAIN(PathsTest)
#include "tst_paths.moc"
