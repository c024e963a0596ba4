// A deliberately small property-list reader. Info.plist files of installed
// applications are outside input, so every step is bounded: the file size,
// the element depth, the work per byte. Only string values of the top-level
// dictionary are extracted; nested containers are stepped over (XML) or never
// visited at all (binary), so shared references cannot multiply the work.
#include "InfoDictionaryReader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BoundedRead.h"
#include "UniqueFd.h"

namespace dustwane {

namespace {

// Deeper than any real Info.plist; a file past it is treated as hostile.
constexpr std::size_t maximumDepth = 128;
// Decoded keys and values together; caps what a file can make us allocate.
constexpr std::size_t maximumOutputBytes = 4 * BoundedPlistReader::maximumFileBytes;

// Encodes one code point as UTF-8 by size band: one byte below 0x80, two below 0x800, three below
// 0x10000, four otherwise. For example, 233 (U+00E9) takes the second band: 0xC0|(233>>6) gives
// 0xC3 and 0x80|(233&0x3F) gives 0xA9. Callers never pass more than 0x10FFFF, so four bytes is the
// most it writes.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// ---------------------------------------------------------------- XML ----

class XmlReader {
public:
    // Only a view is kept, and every Tag name points into it, so the text must outlive the reader
    // and the tags it yields.
    explicit XmlReader(std::string_view text) : text_(text) {}

    // Accepts an optional prolog, then either <plist> wrapping one <dict> or a bare <dict>, then
    // only comments and processing instructions up to the end. Any other shape gives nullopt,
    // which parse() turns into an empty dictionary.
    std::optional<InfoDictionary> read() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!skipProlog()) return std::nullopt;
        Tag tag;
        // The first element must be an opening tag; a stray closing tag ends the read.
        if (!readTag(tag) || tag.closing) return std::nullopt;
        bool wrapped = false;
        if (tag.name == "plist") {
            wrapped = true;
            // An empty <plist/> holds no dictionary and is refused.
            if (tag.empty || !skipMisc() || !readTag(tag) || tag.closing) return std::nullopt;
        }
        // Only a dictionary at the top is read; an array or other root yields nothing.
        if (tag.name != "dict") return std::nullopt;
        InfoDictionary values;
        // An empty <dict/> leaves the values empty; otherwise readTopDictionary consumes
        // everything through </dict>.
        if (!tag.empty && !readTopDictionary(values)) return std::nullopt;
        if (wrapped) {
            if (!skipMisc() || !readTag(tag) || !tag.closing || tag.name != "plist") return std::nullopt;
        }
        // Anything after the root, such as text or a second element, fails the whole file rather
        // than being ignored.
        if (!skipMisc() || pos_ != text_.size()) return std::nullopt;
        return values;
    }

private:
    struct Tag {
        std::string_view name;
        bool closing = false;
        bool empty = false;  // <name/>
    };

    // The position never passes the size except by these bounds-checked steps, so reads at pos_
    // follow an atEnd() test.
    bool atEnd() const { return pos_ >= text_.size(); }
    // substr clamps at the end, so a prefix longer than what remains compares unequal and the
    // result is false.
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    // Only the four XML white-space characters count; any other byte is content.
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    // An ASCII subset of XML names; a name starting with any other byte makes readTag fail, and
    // with it the whole read.
    static bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    void skipSpace() {
        while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    }

    // Moves past the next occurrence of `terminator`; false when there is none.
    bool skipPast(std::string_view terminator) {
        // Each call searches forward from pos_ and moves past what it found, so skipping stays
        // linear in the text.
        const auto found = text_.find(terminator, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + terminator.size();
        return true;
    }

    // Comments and processing instructions between elements.
    bool skipMisc() {
        // Loops because whitespace, comments and processing instructions may follow one another in
        // any order and number.
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                pos_ += 4;
                if (!skipPast("-->")) return false;
            } else if (startsWith("<?")) {
                pos_ += 2;
                if (!skipPast("?>")) return false;
            } else {
                return true;
            }
        }
    }

    bool skipProlog() {
        for (;;) {
            if (!skipMisc()) return false;
            // Several document type declarations in a row are each stepped over in turn.
            if (!startsWith("<!DOCTYPE")) return true;
            // An external document type names the plist DTD and is never
            // fetched. An internal subset could declare entities: refused.
            pos_ += 9;
            // Tracks quotes so that a '[' or '>' inside a quoted identifier neither refuses the
            // file nor ends the declaration early.
            char quote = 0;
            for (;;) {
                if (atEnd()) return false;
                const char c = text_[pos_++];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    return false;
                } else if (c == '>') {
                    break;
                }
            }
        }
    }

    // Reads "<name ...>", "<name .../>" or "</name>" at the current position.
    bool readTag(Tag& tag) {
        if (!startsWith("<")) return false;
        ++pos_;
        // Reset because callers reuse one Tag for several reads.
        tag = Tag{};
        if (startsWith("/")) {
            tag.closing = true;
            ++pos_;
        }
        const std::size_t nameStart = pos_;
        if (atEnd() || !isNameStart(text_[pos_])) return false;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        tag.name = text_.substr(nameStart, pos_ - nameStart);
        for (;;) {
            skipSpace();
            if (atEnd()) return false;
            const char c = text_[pos_];
            if (c == '>') {
                ++pos_;
                return true;
            }
            // A '/' right after a closing tag's name is refused, so "</a/>" fails.
            if (c == '/' && !tag.closing) {
                ++pos_;
                if (!startsWith(">")) return false;
                ++pos_;
                tag.empty = true;
                return true;
            }
            // Attributes are stepped over only; their names and values are never kept.
            if (tag.closing || !isNameStart(c)) return false;
            // attribute="value" or attribute='value'
            while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
            skipSpace();
            if (!startsWith("=")) return false;
            ++pos_;
            skipSpace();
            if (atEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return false;
            const char quote = text_[pos_++];
            const auto close = text_.find(quote, pos_);
            if (close == std::string_view::npos) return false;
            const std::string_view value = text_.substr(pos_, close - pos_);
            // XML forbids '<' in an attribute value; one there fails the tag.
            if (value.find('<') != std::string_view::npos) return false;
            pos_ = close + 1;
        }
    }

    // Character data up to the next tag, with the predefined entities,
    // numeric references, CDATA sections and comments. Any other reference
    // is an undeclared entity: the document is not well formed.
    bool readText(std::string* out) {
        // With a null `out` the text is only stepped over; skipElement uses that mode.
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    pos_ += 9;
                    const auto end = text_.find("]]>", pos_);
                    if (end == std::string_view::npos) return false;
                    // CDATA content is appended as is, without reference decoding.
                    if (out) out->append(text_.substr(pos_, end - pos_));
                    pos_ = end + 3;
                    continue;
                }
                if (startsWith("<!--")) {
                    pos_ += 4;
                    if (!skipPast("-->")) return false;
                    continue;
                }
                // Stops on the '<' of a tag or processing instruction, leaving pos_ on it for the
                // caller.
                return true;
            }
            if (c == '&') {
                if (!readReference(out)) return false;
                continue;
            }
            if (out) out->push_back(c);
            ++pos_;
        }
        return false;  // text running to the end of the file: truncated
    }

    bool readReference(std::string* out) {
        // Called with pos_ on '&'. For "&#x41;" the semicolon is five bytes on, the name is
        // "#x41", the digits "41" give 65 and 'A' is appended.
        const auto semicolon = text_.find(';', pos_);
        // Predefined and numeric references are short; a long run is not one.
        if (semicolon == std::string_view::npos || semicolon - pos_ > 12) return false;
        const std::string_view name = text_.substr(pos_ + 1, semicolon - pos_ - 1);
        pos_ = semicolon + 1;
        char plain = 0;
        if (name == "lt")
            plain = '<';
        else if (name == "gt")
            plain = '>';
        else if (name == "amp")
            plain = '&';
        else if (name == "quot")
            plain = '"';
        else if (name == "apos")
            plain = '\'';
        if (plain) {
            if (out) out->push_back(plain);
            return true;
        }
        // A lone "#" or any other name is an undeclared entity.
        if (name.size() < 2 || name[0] != '#') return false;
        std::uint32_t codePoint = 0;
        // Only a lowercase 'x' marks hex; "&#X41;" leaves 'X' among the digits and is refused.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        for (const char d : digits) {
            std::uint32_t value;
            if (d >= '0' && d <= '9')
                value = static_cast<std::uint32_t>(d - '0');
            else if (hex && d >= 'a' && d <= 'f')
                value = static_cast<std::uint32_t>(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F')
                value = static_cast<std::uint32_t>(d - 'A' + 10);
            else
                return false;
            codePoint = codePoint * (hex ? 16 : 10) + value;
            // Checked after each digit, so the value before the next multiply is at most 0x10FFFF
            // and 0x10FFFF*16+15 still fits in 32 bits.
            if (codePoint > 0x10FFFF) return false;
        }
        // Zero and surrogate code points are not XML characters and are refused.
        if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
        if (out) appendUtf8(*out, codePoint);
        return true;
    }

    // Text-only element whose opening tag was just read: <key>, <string>.
    bool readTextElement(const Tag& open, std::string* out) {
        // <key/> or <string/> gives an empty value without touching `out`.
        if (open.empty) return true;
        if (!readText(out)) return false;
        Tag close;
        // readText stops at the first tag, so a child element inside <key> or <string> fails here
        // because it is not the matching closing tag.
        return readTag(close) && close.closing && close.name == open.name;
    }

    // Steps over a value element of any shape, keeping an explicit stack of
    // open names so that nesting cannot drive recursion or go unchecked.
    bool skipElement(const Tag& open) {
        if (open.empty) return true;
        // An explicit stack of open names instead of recursion; the names are views into the text.
        std::vector<std::string_view> openNames{open.name};
        while (!openNames.empty()) {
            if (!readText(nullptr)) return false;
            // readText also stops at "<?", which readTag cannot read, so processing instructions
            // inside a skipped value are stepped over here.
            if (startsWith("<?")) {
                pos_ += 2;
                if (!skipPast("?>")) return false;
                continue;
            }
            Tag tag;
            if (!readTag(tag)) return false;
            if (tag.closing) {
                // A closing tag must match the innermost open name; crossed nesting fails the
                // file.
                if (tag.name != openNames.back()) return false;
                openNames.pop_back();
            } else if (!tag.empty) {
                // The depth counts plist and dict, then each open name. For example, a value
                // <array> makes 2+1=3; nesting is refused once the sum would reach 128.
                if (depth_ + openNames.size() >= maximumDepth) return false;
                openNames.push_back(tag.name);
            }
        }
        return true;
    }

    // Expects <key> then value pairs until </dict>. <string> values are kept and every other value
    // is stepped over; a repeated key keeps the later value through insert_or_assign.
    bool readTopDictionary(InfoDictionary& values) {
        // Counts plist even when the dict is unwrapped, so the depth limit is the same either way.
        depth_ = 2;  // plist, dict
        std::size_t outputBytes = 0;
        for (;;) {
            if (!skipMisc()) return false;
            Tag tag;
            if (!readTag(tag)) return false;
            // Any closing tag ends the dictionary, and only </dict> counts as success.
            if (tag.closing) return tag.name == "dict";
            if (tag.name != "key") return false;
            std::string key;
            // Comments and processing instructions may sit between a key and its value.
            if (!readTextElement(tag, &key) || !skipMisc()) return false;
            Tag value;
            if (!readTag(value) || value.closing) return false;
            if (value.name == "string") {
                std::string text;
                if (!readTextElement(value, &text)) return false;
                // The running total covers every kept key and value, including ones later replaced
                // by a repeated key.
                outputBytes += key.size() + text.size();
                if (outputBytes > maximumOutputBytes) return false;
                values.insert_or_assign(std::move(key), std::move(text));
            } else if (!skipElement(value)) {
                return false;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // Set by readTopDictionary before skipElement reads it.
    std::size_t depth_ = 0;
};

// ------------------------------------------------------------- binary ----

class BinaryReader {
public:
    // Keeps a pointer and size into the caller's bytes without copying, so they must outlive the
    // reader.
    explicit BinaryReader(std::string_view data)
        : data_(reinterpret_cast<const unsigned char*>(data.data())), size_(data.size()) {}

    // The binary layout is an 8-byte header, the objects, the offset table, then a 32-byte
    // trailer. Trailer bytes 6 and 7 give the offset-entry and reference widths; big-endian 8-byte
    // fields at 8, 16 and 24 give the object count, the top object's index and where the offset
    // table starts.
    std::optional<InfoDictionary> read() {
        constexpr std::size_t headerBytes = 8;
        constexpr std::size_t trailerBytes = 32;
        // The smallest file: header, one object byte and trailer, 41 bytes.
        if (size_ < headerBytes + trailerBytes + 1) return std::nullopt;
        const unsigned char* trailer = data_ + size_ - trailerBytes;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        if (!validIntSize(offsetSize_) || !validIntSize(refSize_)) return std::nullopt;
        const std::uint64_t objectCount = bigEndian(trailer + 8, 8);
        const std::uint64_t topObject = bigEndian(trailer + 16, 8);
        const std::uint64_t tableOffset = bigEndian(trailer + 24, 8);
        // Objects lie between the header and the offset table; the table lies
        // between the objects and the trailer.
        const std::uint64_t trailerStart = size_ - trailerBytes;
        // A table starting at 9 or later leaves room for at least one object byte after the
        // header.
        if (objectCount == 0 || topObject >= objectCount || tableOffset < headerBytes + 1 || tableOffset > trailerStart)
            return std::nullopt;
        // Division instead of multiplication keeps a huge count from overflowing. For example, a
        // table from 90 to a trailer at 100 with 2-byte entries holds at most 5 objects.
        if (objectCount > (trailerStart - tableOffset) / offsetSize_) return std::nullopt;
        objectCount_ = objectCount;
        tableOffset_ = tableOffset;

        const auto top = objectOffset(topObject);
        if (!top) return std::nullopt;
        // objectOffset keeps the offset below the table start, which lies before the trailer, so
        // this byte is inside the data.
        const unsigned char marker = data_[*top];
        // A high nibble of 0xD marks a dictionary in the binary format; any other top object
        // yields nothing.
        if ((marker >> 4) != 0xD) return std::nullopt;
        std::uint64_t cursor = *top + 1;
        const auto count = readCount(marker, cursor);
        if (!count) return std::nullopt;
        // Keys then values, each an object reference.
        const std::uint64_t end = tableOffset_;
        // Needs count*refSize bytes of keys and as many of values before the table; readCount
        // leaves the cursor at or before tableOffset_, so end-cursor cannot wrap.
        if (*count > (end - cursor) / refSize_ / 2) return std::nullopt;
        const std::uint64_t keysAt = cursor;
        // The value references follow all key references directly.
        const std::uint64_t valuesAt = cursor + *count * refSize_;

        InfoDictionary values;
        std::size_t outputBytes = 0;
        for (std::uint64_t i = 0; i < *count; ++i) {
            const std::uint64_t keyRef = bigEndian(data_ + keysAt + i * refSize_, refSize_);
            const std::uint64_t valueRef = bigEndian(data_ + valuesAt + i * refSize_, refSize_);
            // A reference outside the object count is refused before it can index the offset
            // table.
            if (keyRef >= objectCount_ || valueRef >= objectCount_) return std::nullopt;
            // A string shared by many entries is decoded once per entry;
            // counting every decoded byte bounds that work.
            std::string key;
            // A key that is not a string makes the whole dictionary malformed.
            if (stringAt(keyRef, key) != StringResult::string) return std::nullopt;  // keys of a dictionary are strings
            outputBytes += key.size();
            if (outputBytes > maximumOutputBytes) return std::nullopt;
            std::string value;
            const StringResult kind = stringAt(valueRef, value);
            if (kind == StringResult::malformed) return std::nullopt;
            // Numbers, arrays, nested dictionaries and other non-string values are passed over
            // without visiting their contents.
            if (kind != StringResult::string) continue;
            outputBytes += value.size();
            if (outputBytes > maximumOutputBytes) return std::nullopt;
            values.insert_or_assign(std::move(key), std::move(value));
        }
        return values;
    }

private:
    enum class StringResult { string, other, malformed };

    static bool validIntSize(unsigned size) { return size == 1 || size == 2 || size == 4 || size == 8; }

    // Reads `bytes` bytes most significant first. For example, 0x01 0x02 with width 2 gives 258.
    static std::uint64_t bigEndian(const unsigned char* p, unsigned bytes) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < bytes; ++i) value = (value << 8) | p[i];
        return value;
    }

    std::optional<std::uint64_t> objectOffset(std::uint64_t index) const {
        const std::uint64_t offset = bigEndian(data_ + tableOffset_ + index * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= tableOffset_) return std::nullopt;
        return offset;
    }

    // The length nibble of a marker, or the integer object that follows it
    // when the nibble is 0xF. Advances `cursor` past what it read.
    std::optional<std::uint64_t> readCount(unsigned char marker, std::uint64_t& cursor) const {
        // A small length sits in the marker itself; for example, marker 0x53 says three units
        // follow.
        const unsigned nibble = marker & 0x0F;
        if (nibble != 0x0F) return nibble;
        if (cursor >= tableOffset_) return std::nullopt;
        const unsigned char intMarker = data_[cursor];
        // Only an integer marker 0x10 to 0x13 is accepted, giving a width of 1, 2, 4 or 8 bytes.
        if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
        const unsigned bytes = 1u << (intMarker & 0x0F);
        ++cursor;
        if (bytes > tableOffset_ - cursor) return std::nullopt;
        const std::uint64_t value = bigEndian(data_ + cursor, bytes);
        cursor += bytes;
        // An 8-byte integer is signed; no length comes near either limit.
        if (value > size_) return std::nullopt;
        return value;
    }

    StringResult stringAt(std::uint64_t index, std::string& out) const {
        const auto offset = objectOffset(index);
        if (!offset) return StringResult::malformed;
        const unsigned char marker = data_[*offset];
        const unsigned type = marker >> 4;
        // Type 0x5 has one byte per unit and 0x6 two big-endian UTF-16 bytes; any other type is
        // reported as `other`, not as an error.
        if (type != 0x5 && type != 0x6) return StringResult::other;
        std::uint64_t cursor = *offset + 1;
        const auto count = readCount(marker, cursor);
        if (!count) return StringResult::malformed;
        const std::uint64_t unitBytes = type == 0x6 ? 2 : 1;
        // Division keeps the length check from overflowing; all units must lie before the offset
        // table.
        if (*count > (tableOffset_ - cursor) / unitBytes) return StringResult::malformed;
        const unsigned char* p = data_ + cursor;
        out.clear();
        if (type == 0x5) {
            // ASCII in practice; a stray high byte is read as Latin-1.
            out.reserve(*count);
            // Each byte becomes a code point below 256, so one or two UTF-8 bytes.
            for (std::uint64_t i = 0; i < *count; ++i) appendUtf8(out, p[i]);
            return StringResult::string;
        }
        out.reserve(*count * 3 / 2 + 1);
        for (std::uint64_t i = 0; i < *count; ++i) {
            std::uint32_t unit = (static_cast<std::uint32_t>(p[2 * i]) << 8) | p[2 * i + 1];
            // A high surrogate followed by a low one joins into one code point. For example, D83D
            // DE00 gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < *count) {
                const std::uint32_t low = (static_cast<std::uint32_t>(p[2 * i + 2]) << 8) | p[2 * i + 3];
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            // An unpaired half becomes U+FFFD, so the output stays valid UTF-8.
            if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;  // unpaired surrogate
            appendUtf8(out, unit);
        }
        return StringResult::string;
    }

    const unsigned char* data_;
    std::uint64_t size_;
    // Width of each offset-table entry, 1, 2, 4 or 8 bytes, checked in read().
    unsigned offsetSize_ = 0;
    // Width of each object reference inside the dictionary, checked the same way.
    unsigned refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t tableOffset_ = 0;
};

// Reads a regular file of at most maximumFileBytes from an open descriptor.
InfoDictionary readDescriptor(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > BoundedPlistReader::maximumFileBytes)
        return {};
    // One byte more than allowed, so that a file grown since fstat is noticed.
    const std::optional<std::string> bytes = readAtMost(fd, static_cast<std::size_t>(status.st_size) + 1);
    if (!bytes || bytes->size() > BoundedPlistReader::maximumFileBytes) return {};
    return BoundedPlistReader::parse(bytes->data(), bytes->size());
}

// O_NOFOLLOW refuses a symbolic link as the last path component; O_NOCTTY keeps a terminal device
// from becoming the controlling terminal.
constexpr int fileFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
// O_DIRECTORY makes the open fail on anything but a directory.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

// Every failure, from a null pointer to a malformed body, gives an empty dictionary, which callers
// cannot tell apart from a file holding no strings.
InfoDictionary BoundedPlistReader::parse(const char* data, std::size_t length) {
    if (data == nullptr || length == 0 || length > maximumFileBytes) return {};
    const std::string_view bytes(data, length);
    std::optional<InfoDictionary> values;
    // Files starting with the binary magic take the binary path; anything else, including an
    // unknown binary version, is tried as XML.
    if (bytes.substr(0, 8) == "bplist00")
        values = BinaryReader(bytes).read();
    else
        values = XmlReader(bytes).read();
    return values ? std::move(*values) : InfoDictionary{};
}

InfoDictionary BoundedPlistReader::readFile(const std::string& plistPath) const {
    // O_NONBLOCK keeps a FIFO planted in place of the file from stalling us;
    // fstat then refuses anything but a regular file.
    const UniqueFd file(::open(plistPath.c_str(), fileFlags));
    if (!file) return {};
    return readDescriptor(file.get());
}

// Each step opens relative to the previous descriptor with O_NOFOLLOW, so neither Contents nor
// Info.plist may be a symbolic link inside the bundle, and the bundle path itself only on its last
// component.
InfoDictionary BoundedPlistReader::readBundle(const std::string& bundlePath) const {
    const UniqueFd bundle(::open(bundlePath.c_str(), directoryFlags));
    if (!bundle) return {};
    const UniqueFd contents(::openat(bundle.get(), "Contents", directoryFlags));
    if (!contents) return {};
    const UniqueFd file(::openat(contents.get(), "Info.plist", fileFlags));
    if (!file) return {};
    return readDescriptor(file.get());
}

}  // namespace dustwane
