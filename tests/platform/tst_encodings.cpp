// Percent-encoding of raw byte paths: every byte value, and the two places
// that carry the result (a .trashinfo "Path=" line and a file:// address).
#include <QtTest>

#include <string>

#include "DBusRevealer.h"
#include "Encodings.h"
#include "FreedesktopTrash.h"

using namespace dustwane;

namespace {

// The bytes first..last, in order.
std::string byteRange(int first, int last) {
    // The counter is an int, so a range that ends at 0xFF stops instead of wrapping as a char
    // would. byteRange(0x41, 0x43) is "ABC".
    std::string bytes;
    for (int c = first; c <= last; ++c) bytes.push_back(static_cast<char>(c));
    return bytes;
}

}  // namespace

class EncodingsTest : public QObject {
    Q_OBJECT

private slots:
    // Together the first four rows cover all 256 byte values. The expected text keeps letters,
    // digits, '-', '.', '/', '_' and '~' as they are, and writes every other byte, including
    // space, '%' and 0x7F, as '%' and two upper-case hex digits.
    void everyByte_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("encoded");
        QTest::addRow("controls 00-1F") << byteRange(0x00, 0x1F)
                                        << std::string(
                                               "%00%01%02%03%04%05%06%07%08%09%0A%0B%0C%0D%0E%0F"
                                               "%10%11%12%13%14%15%16%17%18%19%1A%1B%1C%1D%1E%1F");
        QTest::addRow("printable 20-7F")
            << byteRange(0x20, 0x7F)
            << std::string(
                   "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C-./0123456789%3A%3B%3C%3D%3E%3F"
                   "%40ABCDEFGHIJKLMNOPQRSTUVWXYZ%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~%7F");
        QTest::addRow("high 80-BF") << byteRange(0x80, 0xBF)
                                    << std::string(
                                           "%80%81%82%83%84%85%86%87%88%89%8A%8B%8C%8D%8E%8F"
                                           "%90%91%92%93%94%95%96%97%98%99%9A%9B%9C%9D%9E%9F"
                                           "%A0%A1%A2%A3%A4%A5%A6%A7%A8%A9%AA%AB%AC%AD%AE%AF"
                                           "%B0%B1%B2%B3%B4%B5%B6%B7%B8%B9%BA%BB%BC%BD%BE%BF");
        QTest::addRow("high C0-FF") << byteRange(0xC0, 0xFF)
                                    << std::string(
                                           "%C0%C1%C2%C3%C4%C5%C6%C7%C8%C9%CA%CB%CC%CD%CE%CF"
                                           "%D0%D1%D2%D3%D4%D5%D6%D7%D8%D9%DA%DB%DC%DD%DE%DF"
                                           "%E0%E1%E2%E3%E4%E5%E6%E7%E8%E9%EA%EB%EC%ED%EE%EF"
                                           "%F0%F1%F2%F3%F4%F5%F6%F7%F8%F9%FA%FB%FC%FD%FE%FF");
        // Slashes are kept as written, repeated or at the end alike; the path is not normalised.
        QTest::addRow("separators kept") << std::string("//a//b/") << std::string("//a//b/");
        // An empty path encodes to an empty string, and the two users below must carry that too.
        QTest::addRow("empty") << std::string() << std::string();
    }
    void everyByte() {
        QFETCH(std::string, path);
        QFETCH(std::string, encoded);
        // The encoder is checked first on its own; then both places that carry its output are
        // compared with the same expected bytes.
        QCOMPARE(percentEncodePath(path), encoded);
        // Both users of the encoding carry exactly these bytes.
        QCOMPARE(DBusRevealer::fileUri(path), QByteArray::fromStdString("file://" + encoded));
        // The search includes the newline before and after, so it only matches when the encoded
        // path makes up the whole "Path=" line, not part of another one.
        const std::string info = trashformat::trashInfoContents(path, 0);
        QVERIFY(info.find("\nPath=" + encoded + "\n") != std::string::npos);
    }
};

// The test needs no application object, because it only calls functions and compares bytes.
QTEST_APPLESS_MAIN(EncodingsTest)
#include "tst_encodings.moc"
