// The Info.plist reader over XML and binary property lists, malformed and
// hostile input (built here), and files reached through links or odd types.
#include <QtTest>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "InfoDictionaryReader.h"

using dustwane::BoundedPlistReader;
using dustwane::InfoDictionary;

// Registers InfoDictionary with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(dustwane::InfoDictionary)

namespace {

// Writes the low `bytes` bytes of value, most significant first, and silently drops any higher
// bytes: bigEndian(0x1234, 1) gives the single byte 0x34.
std::string bigEndian(std::uint64_t value, unsigned bytes) {
    std::string out(bytes, '\0');
    for (unsigned i = 0; i < bytes; ++i) out[bytes - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Picks 1, 2, 4 or 8 bytes, the widths used below for integers, offsets and references. For
// example, 300 needs 2.
unsigned smallestSize(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFFu) return 4;
    return 8;
}

// A marker whose low nibble holds a count, or 0xF and an integer object.
std::string countedMarker(unsigned type, std::uint64_t count) {
    // Counts below 15 fit in the low nibble. 15 itself needs the extended form, because 0xF is the
    // escape value.
    if (count < 15) return std::string(1, static_cast<char>((type << 4) | count));
    const unsigned bytes = smallestSize(count);
    // The following integer marker 0x1n holds 2^n bytes, so n runs from 0 to 3 for 1 to 8 bytes.
    // For example, an ASCII string of 300 characters gets marker 0x5F, then 0x11, then the two
    // count bytes 0x01 0x2C.
    const unsigned exponent = bytes == 1 ? 0 : bytes == 2 ? 1 : bytes == 4 ? 2 : 3;
    return std::string(1, static_cast<char>((type << 4) | 0xF)) + std::string(1, static_cast<char>(0x10 | exponent)) +
           bigEndian(count, bytes);
}

// Writes binary property lists object by object, so that tests can shape
// references, sizes and trailers as they wish.
class BinaryBuilder {
public:
    // refSize is the width of every object reference that array and dict write, and build records
    // it in the trailer.
    explicit BinaryBuilder(unsigned refSize = 1) : refSize_(refSize) {}

    // Appends an already encoded object and returns its index. That index is the object's
    // reference number, so objects are numbered in the order they are added.
    std::uint64_t add(std::string encoded) {
        objects_.push_back(std::move(encoded));
        return objects_.size() - 1;
    }
    // The count is text.size(), a byte count, so callers pass only ASCII text here.
    std::uint64_t ascii(const std::string& text) { return add(countedMarker(0x5, text.size()) + text); }
    // The count is in UTF-16 code units, each written as two big-endian bytes, so a character
    // outside the BMP counts as two.
    std::uint64_t utf16(const std::u16string& text) {
        std::string encoded = countedMarker(0x6, text.size());
        for (const char16_t unit : text) encoded += bigEndian(unit, 2);
        return add(encoded);
    }
    // The integer is always written as 8 bytes (marker 0x13, meaning 2^3 bytes), whatever the
    // value.
    std::uint64_t integer(std::uint64_t value) { return add(std::string(1, '\x13') + bigEndian(value, 8)); }
    // Booleans are single-byte objects: 0x09 for true, 0x08 for false.
    std::uint64_t boolean(bool value) { return add(std::string(1, value ? '\x09' : '\x08')); }
    std::uint64_t array(const std::vector<std::uint64_t>& refs) {
        std::string encoded = countedMarker(0xA, refs.size());
        for (const auto ref : refs) encoded += bigEndian(ref, refSize_);
        return add(encoded);
    }
    // All key references come first, then all value references in the same order, each refSize
    // bytes wide.
    std::uint64_t dict(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& entries) {
        std::string encoded = countedMarker(0xD, entries.size());
        for (const auto& entry : entries) encoded += bigEndian(entry.first, refSize_);
        for (const auto& entry : entries) encoded += bigEndian(entry.second, refSize_);
        return add(encoded);
    }

    // Lays out the header, then the objects in the order added, then the offset table, then the
    // trailer. An offsetSize of 0 picks the smallest width that holds the table's start, which is
    // larger than every object offset.
    std::string build(std::uint64_t top, unsigned offsetSize = 0) {
        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const auto& object : objects_) {
            offsets.push_back(out.size());
            out += object;
        }
        // The table offset is kept in a public field so tests can patch single offset entries
        // after building.
        tableOffset = out.size();
        if (offsetSize == 0) offsetSize = smallestSize(out.size());
        for (const auto offset : offsets) out += bigEndian(offset, offsetSize);
        // The 32-byte trailer holds six unused bytes, the offset width, the reference width, then
        // the object count, the top object and the table offset, each as 8 big-endian bytes.
        out += std::string(6, '\0');
        out += static_cast<char>(offsetSize);
        out += static_cast<char>(refSize_);
        out += bigEndian(objects_.size(), 8);
        out += bigEndian(top, 8);
        out += bigEndian(tableOffset, 8);
        return out;
    }

    // The start of the offset table in the output most recently built; it stays 0 until build
    // runs.
    std::uint64_t tableOffset = 0;

private:
    unsigned refSize_;
    std::vector<std::string> objects_;
};

// These are the string-valued top-level entries of the tool plists. The boolean, integer and array
// entries, and the nested CFBundleName, are expected to be left out.
const InfoDictionary toolValues{
    {"CFBundleIdentifier", "com.example.Tool"},
    {"CFBundleDisplayName", "Example Tool"},
    {"CFBundleName", "Tool"},
};

const std::string xmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// An Info.plist as an application carries it: the three names among values of
// other kinds, and a nested string that must not surface at the top.
std::string toolXml() {
    return xmlHead +
           "<dict>\n"
           "\t<key>CFBundleDocumentTypes</key>\n"
           "\t<array>\n\t\t<dict>\n\t\t\t<key>CFBundleName</key>\n\t\t\t<string>Nested</string>\n"
           "\t\t</dict>\n\t</array>\n"
           "\t<key>CFBundleIdentifier</key>\n\t<string>com.example.Tool</string>\n"
           "\t<key>CFBundleDisplayName</key>\n\t<string>Example Tool</string>\n"
           "\t<key>LSRequiresNativeExecution</key>\n\t<true/>\n"
           "\t<key>NSHighResolutionCapable</key>\n\t<integer>1</integer>\n"
           "\t<key>CFBundleName</key>\n\t<string>Tool</string>\n"
           "</dict>\n</plist>\n";
}

// The same dictionary as toolXml, in binary form. nestedKey is referenced by both the nested and
// the top dictionary, so one key object is shared.
std::string toolBinary(unsigned refSize = 1, unsigned offsetSize = 0) {
    BinaryBuilder b(refSize);
    const auto nestedKey = b.ascii("CFBundleName");
    const auto nested = b.dict({{nestedKey, b.ascii("Nested")}});
    const auto types = b.array({nested});
    const auto top = b.dict({
        {b.ascii("CFBundleDocumentTypes"), types},
        {b.ascii("CFBundleIdentifier"), b.ascii("com.example.Tool")},
        {b.ascii("CFBundleDisplayName"), b.ascii("Example Tool")},
        {b.ascii("LSRequiresNativeExecution"), b.boolean(true)},
        {b.ascii("NSHighResolutionCapable"), b.integer(1)},
        {nestedKey, b.ascii("Tool")},
    });
    return b.build(top, offsetSize);
}

InfoDictionary parse(const std::string& bytes) { return BoundedPlistReader::parse(bytes.data(), bytes.size()); }

QByteArray bytesOf(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Overwrites bytes starting at `at` and keeps the length, because exactly as many bytes are
// replaced as inserted.
std::string patched(std::string bytes, std::size_t at, const std::string& with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Trailer fields, counted from the end of the file.
constexpr std::size_t offsetSizeAt = 32 - 6;
// Trailer byte 7 lies 25 bytes from the end. The 8-byte fields that follow start at trailer bytes
// 8, 16 and 24.
constexpr std::size_t refSizeAt = 32 - 7;
constexpr std::size_t objectCountAt = 32 - 8;
constexpr std::size_t topObjectAt = 32 - 16;
constexpr std::size_t tableOffsetAt = 32 - 24;

// Turns a distance from the end into an index: refSizeAt on a 200-byte file patches byte 175.
std::string patchedFromEnd(const std::string& bytes, std::size_t fromEnd, const std::string& with) {
    return patched(bytes, bytes.size() - fromEnd, with);
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A well-formed XML plist padded with a trailing comment to exactly `size`.
std::string xmlOfSize(std::size_t size) {
    const std::string body = toolXml();
    const std::string open = "<!--", close = "-->";
    // size must be at least the body plus the seven delimiter bytes, or the unsigned padding
    // length wraps around. Both callers pass about 1 MiB.
    return body + open + std::string(size - body.size() - open.size() - close.size(), 'x') + close;
}

}  // namespace

// The slots cover five groups: round trips of well-formed input, inputs that must give an empty
// dictionary, exhaustive truncation and corruption sweeps, resource attacks run in a child
// process, and reads from files on disk.
class PlistReaderTest : public QObject {
    Q_OBJECT

private slots:
    void wellFormed_data();
    void wellFormed();
    void malformed_data();
    void malformed();
    void everyTruncationIsRefused();
    void corruptedBytesNeverCrash();
    void hostile_data();
    void hostile();
    void files_data();
    void files();
};

void PlistReaderTest::wellFormed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<InfoDictionary>("expected");

    QTest::addRow("xml Info.plist") << bytesOf(toolXml()) << toolValues;
    // A UTF-8 byte order mark before the declaration is skipped.
    QTest::addRow("xml with byte order mark") << bytesOf("\xEF\xBB\xBF" + toolXml()) << toolValues;
    // A bare dict root without the plist wrapper is accepted.
    QTest::addRow("xml dictionary without plist element")
        << bytesOf("<dict><key>CFBundleName</key><string>Tool</string></dict>")
        << InfoDictionary{{"CFBundleName", "Tool"}};
    // Predefined entities and numeric references are decoded. CDATA is taken literally, so its
    // &amp; stays as written, and the comment adds nothing.
    QTest::addRow("xml predefined entities, character references, CDATA, comment")
        << bytesOf(xmlHead +
                   "<dict><key>CFBundleDisplayName</key>"
                   "<string>Tom &amp; Jerry &#x2014; &#169; &lt;&gt;&quot;&apos; <![CDATA[<raw>&amp;]]>"
                   "<!-- note --></string></dict></plist>")
        << InfoDictionary{{"CFBundleDisplayName", "Tom & Jerry \u2014 \u00A9 <>\"' <raw>&amp;"}};
    QTest::addRow("xml empty string element")
        << bytesOf(xmlHead + "<dict><key>CFBundleName</key><string/></dict></plist>")
        << InfoDictionary{{"CFBundleName", ""}};
    // An empty result here cannot be told apart from a refusal, since malformed input also yields
    // an empty dictionary.
    QTest::addRow("xml empty dictionary") << bytesOf(xmlHead + "<dict/></plist>") << InfoDictionary{};
    QTest::addRow("xml UTF-8 text kept as is")
        << bytesOf("<plist><dict><key>CFBundleName</key><string>Caf\xC3\xA9 \xE2\x98\x95</string></dict></plist>")
        << InfoDictionary{{"CFBundleName", "Caf\u00E9 \u2615"}};

    QTest::addRow("binary Info.plist") << bytesOf(toolBinary()) << toolValues;
    // Wider reference and offset fields must give the same values. The offset width is forced here
    // rather than computed.
    QTest::addRow("binary with 2-byte references and 4-byte offsets") << bytesOf(toolBinary(2, 4)) << toolValues;
    QTest::addRow("binary with 8-byte references and offsets") << bytesOf(toolBinary(8, 8)) << toolValues;
    {
        BinaryBuilder b;
        // Keys may be UTF-16 as well. The long ASCII value needs the extended count, and the
        // unpaired surrogate is expected to become U+FFFD rather than refuse the file.
        const auto top = b.dict({
            {b.ascii("CFBundleDisplayName"), b.utf16(u"Caf\u00E9 \u2615 \U0001F389")},
            {b.utf16(u"CFBundleName"), b.ascii("A name longer than fifteen characters")},
            {b.ascii("Broken"), b.utf16(std::u16string(u"a") + char16_t(0xD800) + u"b")},
        });
        QTest::addRow("binary UTF-16 strings, long ASCII, unpaired surrogate")
            << bytesOf(b.build(top))
            << InfoDictionary{{"CFBundleDisplayName", "Caf\u00E9 \u2615 \U0001F389"},
                              {"CFBundleName", "A name longer than fifteen characters"},
                              {"Broken", "a\uFFFDb"}};
    }
    {
        BinaryBuilder b;
        QTest::addRow("binary empty dictionary") << bytesOf(b.build(b.dict({}))) << InfoDictionary{};
    }
}

void PlistReaderTest::wellFormed() {
    QFETCH(QByteArray, bytes);
    QFETCH(InfoDictionary, expected);
    QCOMPARE(BoundedPlistReader::parse(bytes.constData(), static_cast<std::size_t>(bytes.size())), expected);
}

// Every row must make parse return an empty dictionary. One bad part spoils the whole file, even
// when good entries come before it.
void PlistReaderTest::malformed_data() {
    QTest::addColumn<QByteArray>("bytes");

    const std::string xml = toolXml();
    const auto xmlRow = [](const char* name, const std::string& body) {
        QTest::addRow("xml %s", name) << bytesOf(body);
    };
    xmlRow("empty file", "");
    xmlRow("white space only", " \n\t ");
    xmlRow("cut in the middle", xml.substr(0, xml.size() / 2));
    xmlRow("mismatched closing tag", xmlHead + "<dict><key>A</key><string>b</strin></dict></plist>");
    xmlRow("nested mismatch", xmlHead + "<dict><key>A</key><array><dict></array></dict></dict></plist>");
    // Only the predefined entities are known, so any other entity, or a bare '&', refuses the
    // file.
    xmlRow("undeclared entity", xmlHead + "<dict><key>A</key><string>&nbsp;</string></dict></plist>");
    xmlRow("bare ampersand", xmlHead + "<dict><key>A</key><string>a & b</string></dict></plist>");
    // Character references must name characters XML allows: NUL, a surrogate and code points above
    // U+10FFFF are refused.
    xmlRow("NUL character reference", xmlHead + "<dict><key>A</key><string>&#0;</string></dict></plist>");
    xmlRow("surrogate character reference", xmlHead + "<dict><key>A</key><string>&#xD800;</string></dict></plist>");
    xmlRow("reference beyond Unicode", xmlHead + "<dict><key>A</key><string>&#x110000;</string></dict></plist>");
    xmlRow("unterminated comment", xmlHead + "<dict><!-- <key>A</key><string>b</string></dict></plist>");
    xmlRow("unterminated CDATA", xmlHead + "<dict><key>A</key><string><![CDATA[b</string></dict></plist>");
    // The root value must be a dictionary.
    xmlRow("array at the root", xmlHead + "<array><string>b</string></array></plist>");
    // Non-blank text between the elements of a dictionary is refused, not skipped.
    xmlRow("text between elements", xmlHead + "<dict>junk<key>A</key><string>b</string></dict></plist>");
    xmlRow("key without value", xmlHead + "<dict><key>A</key></dict></plist>");
    xmlRow("value without key", xmlHead + "<dict><string>b</string></dict></plist>");
    xmlRow("element inside key", xmlHead + "<dict><key><b>A</b></key><string>b</string></dict></plist>");
    // Only one root value is allowed inside plist, and nothing may follow the closing tag.
    xmlRow("second root dictionary", xmlHead + "<dict/><dict/></plist>");
    xmlRow("content after the plist", xml + "<dict/>");
    xmlRow("missing closing plist", xmlHead + "<dict><key>A</key><string>b</string></dict>");
    // Attribute values must be quoted, even on the root element.
    xmlRow("unquoted attribute", "<plist version=1.0><dict/></plist>");
    xmlRow("internal document type subset, even a harmless one",
           "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ELEMENT plist ANY>]><plist><dict/></plist>");

    const std::string binary = toolBinary();
    const auto binaryRow = [](const char* name, const std::string& body) {
        QTest::addRow("binary %s", name) << bytesOf(body);
    };
    // "bplist00" alone leaves no room for a trailer.
    binaryRow("header only", "bplist00");
    binaryRow("header and garbage", "bplist00" + std::string(64, '\x5A'));
    binaryRow("last byte missing", binary.substr(0, binary.size() - 1));
    // Cutting the last 32 bytes removes the trailer, so what remains ends in the offset table.
    binaryRow("trailer missing", binary.substr(0, binary.size() - 32));
    // 3 is not one of the widths 1, 2, 4 or 8 that smallestSize produces.
    binaryRow("offset size 3", patchedFromEnd(binary, offsetSizeAt, "\x03"));
    binaryRow("reference size 0", patchedFromEnd(binary, refSizeAt, std::string(1, '\0')));
    // A count of 0 leaves no object to serve as the top one.
    binaryRow("no objects", patchedFromEnd(binary, objectCountAt, bigEndian(0, 8)));
    binaryRow("object count beyond the table", patchedFromEnd(binary, objectCountAt, bigEndian(1000, 8)));
    // ~0ull / 2 is 2^63 - 1, far more objects than the file could index.
    binaryRow("object count near 2^64", patchedFromEnd(binary, objectCountAt, bigEndian(~0ull / 2, 8)));
    binaryRow("top object out of range", patchedFromEnd(binary, topObjectAt, bigEndian(1000, 8)));
    // Object 0 is the nested key string, not a dictionary.
    binaryRow("top object not a dictionary", patchedFromEnd(binary, topObjectAt, bigEndian(0, 8)));
    // A table starting at the file's length would lie wholly past the end, trailer included.
    binaryRow("offset table past the trailer", patchedFromEnd(binary, tableOffsetAt, bigEndian(binary.size(), 8)));
    // Offset 2 points into the eight-byte "bplist00" header.
    binaryRow("offset table inside the header", patchedFromEnd(binary, tableOffsetAt, bigEndian(2, 8)));
    {
        // The last offset entry (the top dictionary) points into the table.
        BinaryBuilder b;
        // top is the last of three objects. With one-byte offsets in this small file, its entry
        // sits at tableOffset + top.
        const auto top = b.dict({{b.ascii("A"), b.ascii("b")}});
        std::string bytes = b.build(top);
        // The entry is set to tableOffset itself, which fits in one byte because the file is
        // small.
        binaryRow("object offset inside the offset table",
                  patched(bytes, b.tableOffset + top, std::string(1, static_cast<char>(b.tableOffset))));
        binaryRow("object offset inside the header", patched(bytes, b.tableOffset + top, std::string(1, '\x02')));
    }
    {
        BinaryBuilder b;
        // 200 refers to no object, since only two exist.
        const auto top = b.dict({{b.ascii("A"), 200}});
        binaryRow("value reference out of range", b.build(top));
    }
    {
        BinaryBuilder b;
        // Dictionary keys must be strings, so an integer key refuses the file.
        const auto top = b.dict({{b.integer(7), b.ascii("b")}});
        binaryRow("integer key", b.build(top));
    }
    {
        BinaryBuilder b;
        b.ascii("A");
        // The dictionary marker 0xDF escapes its count, and 0x14 announces a count integer of 2^4
        // = 16 bytes.
        const auto top = b.add("\xDF\x14" + std::string(16, '\x01'));
        binaryRow("count held in a 16-byte integer", b.build(top));
    }
    {
        BinaryBuilder b;
        b.ascii("A");
        // Only two reference bytes follow a count of 2^62, so that count cannot fit in the file.
        const auto top = b.add("\xDF\x13" + bigEndian(1ull << 62, 8) + std::string(2, '\0'));
        binaryRow("dictionary count of 2^62", b.build(top));
    }
    {
        BinaryBuilder b;
        // The marker 0x5F, followed by an 8-byte count, claims 2^62 characters for a one-byte
        // body.
        const auto key = b.add("\x5F\x13" + bigEndian(1ull << 62, 8) + "A");
        binaryRow("string length of 2^62", b.build(b.dict({{key, key}})));
    }
    {
        BinaryBuilder b;
        // The count claims 0x7FFFFFFF UTF-16 units, about 4 GiB, far past the offset table.
        const auto key = b.add("\x6F\x12" + bigEndian(0x7FFFFFFF, 4) + "\0A");
        binaryRow("UTF-16 length past the table", b.build(b.dict({{key, key}})));
    }
}

void PlistReaderTest::malformed() {
    QFETCH(QByteArray, bytes);
    // An empty dictionary is the only sign of refusal the reader gives.
    QCOMPARE(BoundedPlistReader::parse(bytes.constData(), static_cast<std::size_t>(bytes.size())), InfoDictionary{});
}

void PlistReaderTest::everyTruncationIsRefused() {
    const std::string xml = toolXml();
    // complete ends just after "</plist>", so every cut up to and including a partial closing tag
    // must be refused.
    const std::size_t complete = xml.rfind("</plist>") + 8;
    for (std::size_t length = 0; length < complete; ++length)
        QVERIFY2(parse(xml.substr(0, length)).empty(), qPrintable(QString::number(length)));
    const std::string binary = toolBinary();
    // For the binary form every shorter prefix is tried, since losing any byte at the end damages
    // the trailer.
    for (std::size_t length = 0; length < binary.size(); ++length)
        QVERIFY2(parse(binary.substr(0, length)).empty(), qPrintable(QString::number(length)));
}

// Every single-byte corruption of a binary plist parses without fault and
// yields, at most, genuine strings or strings shorter than the file.
void PlistReaderTest::corruptedBytesNeverCrash() {
    const std::string binary = toolBinary();
    for (std::size_t at = 0; at < binary.size(); ++at) {
        // These eight values include the escaped dictionary and string markers, both extremes and
        // high-bit bytes. Writing each at every offset gives about 8 parses per byte of file.
        for (const unsigned char value : {0x00, 0x01, 0x0F, 0x5F, 0x7F, 0x80, 0xDF, 0xFF}) {
            std::string damaged = binary;
            damaged[at] = static_cast<char>(value);
            // The bound leaves room for UTF-16 text growing when written as UTF-8. A decoded
            // length that ran past the file would exceed it.
            for (const auto& [key, text] : parse(damaged)) QVERIFY(key.size() + text.size() <= 3 * binary.size());
        }
    }
}

// Each row pairs a resource attack with the exact dictionary expected. Some rows keep a normal
// entry to show whether the attack spoils the whole file or only its own part.
void PlistReaderTest::hostile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<InfoDictionary>("expected");

    const std::string keep = "<key>CFBundleIdentifier</key><string>com.example.Tool</string>";
    const InfoDictionary keptIdentifier{{"CFBundleIdentifier", "com.example.Tool"}};

    // The deep nesting refuses the whole file, even the identifier that comes before it.
    QTest::addRow("xml 100,000 nested arrays inside the dictionary")
        << bytesOf(xmlHead + "<dict>" + keep + "<key>Deep</key>" + repeated("<array>", 100000) +
                   repeated("</array>", 100000) + "</dict></plist>")
        << InfoDictionary{};
    QTest::addRow("xml 100,000 nested dictionaries at the root")
        << bytesOf(xmlHead + repeated("<dict><key>k</key>", 100000) + repeated("</dict>", 100000) + "</plist>")
        << InfoDictionary{};
    QTest::addRow("xml 100,000 unclosed nested arrays")
        << bytesOf(xmlHead + "<dict><key>Deep</key>" + repeated("<array>", 100000)) << InfoDictionary{};
    // A depth of 100 is within bounds, and the identifier after it is kept.
    QTest::addRow("xml 100 nested arrays are ordinary")
        << bytesOf(xmlHead + "<dict><key>Deep</key>" + repeated("<array>", 100) + repeated("</array>", 100) + keep +
                   "</dict></plist>")
        << keptIdentifier;
    {
        // Each level refers to the previous one ten times, so &lol9; would expand to 10^9 copies
        // of "lol".
        std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY lol \"lol\">\n";
        laughs += "<!ENTITY lol1 \"" + repeated("&lol;", 10) + "\">\n";
        for (int i = 2; i <= 9; ++i)
            laughs += "<!ENTITY lol" + std::to_string(i) + " \"" + repeated("&lol" + std::to_string(i - 1) + ";", 10) +
                      "\">\n";
        laughs += "]>\n<plist><dict>" + keep + "<key>CFBundleName</key><string>&lol9;</string></dict></plist>";
        QTest::addRow("xml billion laughs") << bytesOf(laughs) << InfoDictionary{};
    }
    // The file is refused, so no content from the named file can appear in a value.
    QTest::addRow("xml external entity")
        << bytesOf(
               "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
               "<plist><dict><key>CFBundleName</key><string>&x;</string></dict></plist>")
        << InfoDictionary{};
    // Without a declaration, &lol9; is simply an unknown entity.
    QTest::addRow("xml entity used without any declaration")
        << bytesOf(xmlHead + "<dict><key>CFBundleName</key><string>&lol9;</string></dict></plist>") << InfoDictionary{};

    // Arrays that each hold the previous one 100 times: expanding the last
    // would mean 100^40 visits.
    const auto bomb = [](BinaryBuilder& b) {
        auto previous = b.ascii("leaf");
        // Each level holds 100 references to the level before, so 40 levels take only a few
        // kilobytes.
        for (int level = 0; level < 40; ++level) previous = b.array(std::vector<std::uint64_t>(100, previous));
        return previous;
    };
    {
        BinaryBuilder b;
        const auto key = b.ascii("CFBundleIdentifier");
        const auto value = b.ascii("com.example.Tool");
        const auto nested = bomb(b);
        const auto top = b.dict({{key, value}, {b.ascii("Bomb"), nested}});
        // Inside the dictionary the bomb is just a non-string value, and the identifier survives.
        // Finishing within the child's CPU cap rules out visiting the bomb's elements.
        QTest::addRow("binary shared-reference bomb inside the dictionary") << bytesOf(b.build(top)) << keptIdentifier;
    }
    {
        BinaryBuilder b;
        // At the root the bomb is an array, not a dictionary, so the file is refused.
        QTest::addRow("binary shared-reference bomb at the root") << bytesOf(b.build(bomb(b))) << InfoDictionary{};
    }
    {
        // 100,000 entries naming one 600,000-character key: 60 GB if decoded each time.
        BinaryBuilder b;
        // One 600,000-byte key object is referenced by all 100,000 entries, so the file stays near
        // 800 KB.
        const auto key = b.ascii(std::string(600000, 'k'));
        const auto value = b.ascii("v");
        const auto top = b.dict(std::vector<std::pair<std::uint64_t, std::uint64_t>>(100000, {key, value}));
        QTest::addRow("binary entries sharing one huge key") << bytesOf(b.build(top)) << InfoDictionary{};
    }
    {
        BinaryBuilder b;
        const auto key = b.ascii(std::string(600000, 'k'));
        const auto value = b.boolean(true);
        // With boolean values nothing would be kept anyway, so this row checks only that parsing
        // ends within the child's CPU and memory caps.
        const auto top = b.dict(std::vector<std::pair<std::uint64_t, std::uint64_t>>(100000, {key, value}));
        QTest::addRow("binary entries sharing one huge key with non-string values")
            << bytesOf(b.build(top)) << InfoDictionary{};
    }
    {
        // 60,000 distinct keys sharing one 300,000-character value: 18 GB of copies.
        BinaryBuilder b(2);
        // Two-byte references are needed because there are 60,002 objects: the keys, the value and
        // the dictionary.
        const auto value = b.ascii(std::string(300000, 'v'));
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
        for (int i = 0; i < 60000; ++i) entries.emplace_back(b.ascii("k" + std::to_string(i)), value);
        const auto top = b.dict(entries);
        QTest::addRow("binary distinct keys sharing one huge value") << bytesOf(b.build(top)) << InfoDictionary{};
    }
    // parse enforces the byte bound on in-memory input too, not only when reading files.
    QTest::addRow("xml of exactly 1 MiB") << bytesOf(xmlOfSize(BoundedPlistReader::maximumFileBytes)) << toolValues;
    QTest::addRow("xml of 1 MiB and one byte")
        << bytesOf(xmlOfSize(BoundedPlistReader::maximumFileBytes + 1)) << InfoDictionary{};
}

// Each hostile file is parsed in a child with a cap on its address space and
// CPU time: a large allocation or a hang fails the case instead of the host.
void PlistReaderTest::hostile() {
    QFETCH(QByteArray, bytes);
    QFETCH(InfoDictionary, expected);

    // The first field of /proc/self/statm is the process's size in pages. The child gets that size
    // plus 64 MiB of address space.
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    QVERIFY(pages > 0);
    const rlim_t addressLimit =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + 64ull * 1024 * 1024;

    // The forked child inherits the parent's mappings, which is why the address cap starts from
    // the parent's current size.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlimit memory{addressLimit, addressLimit};
        // Past the 5-second soft CPU limit the kernel sends SIGXCPU, and at the 6-second hard
        // limit it kills the child.
        const rlimit cpu{5, 6};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        const InfoDictionary values =
            BoundedPlistReader::parse(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // _exit leaves the forked child without running Qt or C++ cleanup. Exit code 3 marks a
        // wrong result, distinct from ending by a signal.
        _exit(values == expected ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A crash, the CPU limit, or an uncaught exception from an allocation refused under the
    // address cap (which aborts) each ends the child by a signal and fails here with its number.
    if (WIFSIGNALED(status)) QFAIL(qPrintable(QStringLiteral("parser killed by signal %1").arg(WTERMSIG(status))));
    QVERIFY(WIFEXITED(status));
    QVERIFY2(WEXITSTATUS(status) != 3, "unexpected values");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void PlistReaderTest::files_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<InfoDictionary>("expected");

    // layout names one arrangement built by files(); see there.
    QTest::addRow("XML Info.plist in a bundle") << "xml" << toolValues;
    QTest::addRow("binary Info.plist in a bundle") << "binary" << toolValues;
    QTest::addRow("Info.plist of exactly 1 MiB") << "limit" << toolValues;
    QTest::addRow("Info.plist of 1 MiB and one byte") << "over limit" << InfoDictionary{};
    // This row and the next two put a symbolic link at each step on the way to Info.plist, and
    // each must yield nothing.
    QTest::addRow("Info.plist is a symbolic link") << "linked plist" << InfoDictionary{};
    QTest::addRow("Contents is a symbolic link") << "linked contents" << InfoDictionary{};
    QTest::addRow("the bundle is a symbolic link") << "linked bundle" << InfoDictionary{};
    // A FIFO must not block the reader; like a directory, it is not a regular file.
    QTest::addRow("Info.plist is a FIFO") << "fifo" << InfoDictionary{};
    QTest::addRow("Info.plist is a directory") << "directory" << InfoDictionary{};
    QTest::addRow("no Info.plist") << "missing" << InfoDictionary{};
    QTest::addRow("the bundle is a plain file") << "plain file" << InfoDictionary{};
}

void PlistReaderTest::files() {
    QFETCH(QString, layout);
    QFETCH(InfoDictionary, expected);
    namespace fs = std::filesystem;

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const fs::path root = temporary.path().toStdString();
    // "elsewhere" holds a complete, valid bundle, so every link target would read successfully if
    // links were followed.
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere / "Contents");
    const auto write = [](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write(elsewhere / "Contents" / "Info.plist", toolXml());

    fs::path bundle = root / "Tool.app";
    const fs::path plist = bundle / "Contents" / "Info.plist";
    // The first three layouts replace the bundle or its Contents folder. All the others build real
    // folders and vary only Info.plist.
    if (layout == "linked bundle") {
        fs::create_directory_symlink(elsewhere, bundle);
    } else if (layout == "linked contents") {
        fs::create_directory(bundle);
        fs::create_directory_symlink(elsewhere / "Contents", bundle / "Contents");
    } else if (layout == "plain file") {
        write(bundle, toolXml());
    } else {
        fs::create_directories(bundle / "Contents");
        if (layout == "xml")
            write(plist, toolXml());
        else if (layout == "binary")
            write(plist, toolBinary());
        else if (layout == "limit")
            write(plist, xmlOfSize(BoundedPlistReader::maximumFileBytes));
        else if (layout == "over limit")
            write(plist, xmlOfSize(BoundedPlistReader::maximumFileBytes + 1));
        else if (layout == "linked plist")
            fs::create_symlink(elsewhere / "Contents" / "Info.plist", plist);
        else if (layout == "fifo")
            QCOMPARE(mkfifo(plist.c_str(), 0644), 0);
        else if (layout == "directory")
            fs::create_directory(plist);
    }

    // readBundle is given the bundle folder and is expected to find Contents/Info.plist below it.
    const BoundedPlistReader reader;
    QCOMPARE(reader.readBundle(bundle.string()), expected);
    // Reading the file by its path holds to the same rules, except that the
    // bundle's own folders are not checked for links.
    if (layout != "linked bundle" && layout != "linked contents" && layout != "plain file")
        QCOMPARE(reader.readFile(plist.string()), expected);
}

QTEST_GUILESS_MAIN(PlistReaderTest)
#include "tst_plist_reader.moc"
