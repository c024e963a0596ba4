// The bounded key-file reader (Flatpak's metadata and repository settings,
// journald's settings): groups and keys as GLib reads them, and hostile
// files read under their bounds or refused.
#include <QtTest>

#include <sys/stat.h>

#include "FixtureSupport.h"
#include "KeyFileReader.h"

using namespace dustwane;

// Each slot creates its own fixture::TempRoot and writes its files below that root's path, so no
// case reads another case's files.
class KeyFileReaderTest : public QObject {
    Q_OBJECT

private slots:
    void groupsAndKeys() {
        fixture::TempRoot root;
        const std::string file = root.path() + "/metadata";
        // The content mixes several cases: a line before any group, a comment, blanks around '='
        // and after the value, a localized key, a blank line, a second [Application] header, a
        // line without '=', and an unclosed group header. The assertions below pin how each one is
        // treated.
        QVERIFY(fixture::writeFile(file,
                                   "ignored=before any group\n"
                                   "[Application]\n"
                                   "name=org.example.App\n"
                                   "# runtime=commented/out/1\n"
                                   "runtime = org.example.Platform/x86_64/23 \n"
                                   "name[de]=Beispiel\n"
                                   "\n"
                                   "[Extension org.example.App.Plugin]\n"
                                   "versions=1;2;;\n"
                                   "subdirectories=true\n"
                                   "[Application]\n"
                                   "sdk=org.example.Sdk/x86_64/23\n"
                                   "name=second\n"
                                   "not a key\n"
                                   "[broken\n"));
        const std::optional<KeyFile> keys = readKeyFile(file);
        QVERIFY(keys);
        // There are two groups, not three: the second [Application] header adds to the first, and
        // '[broken' opens no group of its own.
        QCOMPARE(keys->groups.size(), std::size_t(2));
        // Blanks around the key and after the value are trimmed: "org.example.Platform/x86_64/23 "
        // comes back without its trailing space.
        QCOMPARE(keys->value("Application", "runtime"), std::optional<std::string>("org.example.Platform/x86_64/23"));
        QCOMPARE(keys->value("Application", "sdk"), std::optional<std::string>("org.example.Sdk/x86_64/23"));
        QCOMPARE(keys->value("Application", "name"), std::optional<std::string>("second"));  // the last counts
        // A key that appears before the first header belongs to no group and is dropped.
        QCOMPARE(keys->value("Application", "ignored"), std::nullopt);
        // The ';' list drops empty items, so "1;2;;" gives exactly {"1", "2"}.
        QCOMPARE(keyFileList(*keys->value("Extension org.example.App.Plugin", "versions")),
                 (std::vector<std::string>{"1", "2"}));
        QVERIFY(keys->isTrue("Extension org.example.App.Plugin", "subdirectories"));
        // isTrue is false for a key missing from the group, not only for a value that is false.
        QVERIFY(!keys->isTrue("Application", "subdirectories"));
    }

    // A link, a FIFO and a file past the size bound give nothing, at once.
    void hostileFiles() {
        fixture::TempRoot root;
        const std::string real = root.path() + "/real";
        QVERIFY(fixture::writeFile(real, "[core]\nxa.pinned=runtime/a/b/c\n"));
        fixture::makeLink(real, root.path() + "/link");
        QVERIFY(::mkfifo((root.path() + "/fifo").c_str(), 0644) == 0);
        // The file is one byte past keyFileMaxBytes, so the size bound alone separates it from an
        // accepted file.
        fixture::writeSparseFile(root.path() + "/huge", std::int64_t(keyFileMaxBytes) + 1);
        // The real file must be accepted first, so the refusals below cannot come from a reader
        // that refuses everything.
        QVERIFY(readKeyFile(real));
        // The link points at the very file accepted above, so its refusal can only come from its
        // being a link.
        QVERIFY(!readKeyFile(root.path() + "/link"));
        QVERIFY(!readKeyFile(root.path() + "/fifo"));
        QVERIFY(!readKeyFile(root.path() + "/huge"));
        QVERIFY(!readKeyFile(root.path() + "/missing"));
    }
};

QTEST_GUILESS_MAIN(KeyFileReaderTest)
#include "tst_key_file_reader.moc"
