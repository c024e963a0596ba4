/*
 * Turns a ShellCommand into one line a person can paste into a shell. Each word goes through
 * appendWord, which picks a bare, single-quoted or $'…' hex-escaped form. shellLine joins the
 * words with single spaces after an optional "sudo".
 */
#include "SystemCommand.h"

#include "Encodings.h"

namespace dustwane {
namespace {

bool isPlain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '/' || c == ':' || c == '=' || c == '@' || c == '%' || c == '+' || c == ',' || c == '-';
}

bool hasControl(const std::string& word) {
    for (const char c : word)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

void appendWord(std::string& line, const std::string& word) {
    // An empty word is never plain, so it goes to the quoted branch and becomes '' instead of
    // vanishing from the line.
    bool plain = !word.empty();
    for (const char c : word) plain = plain && isPlain(c);
    if (plain) {
        line += word;
    } else if (isValidUtf8(word) && !hasControl(word)) {
        line += '\'';
        for (const char c : word) {
            // Nothing escapes inside single quotes, so a quote closes the string, adds an escaped
            // quote and reopens it: it's becomes 'it'\''s'.
            if (c == '\'')
                line += "'\\''";
            else
                line += c;
        }
        line += '\'';
    } else {
        static constexpr char hex[] = "0123456789abcdef";
        line += "$'";
        for (const char c : word) {
            const auto byte = static_cast<unsigned char>(c);
            // Quote and backslash are escaped as well, since inside $'…' they would end the string
            // or start an escape; byte 0xe9, for example, becomes \xe9.
            if (byte < 0x20 || byte >= 0x7f || c == '\'' || c == '\\') {
                line += "\\x";
                line += hex[byte >> 4];
                line += hex[byte & 0xf];
            } else {
                line += c;
            }
        }
        line += '\'';
    }
}

}  // namespace

std::string shellLine(const ShellCommand& command) {
    std::string line = command.administrator ? "sudo" : "";
    for (const std::string& word : command.words) {
        // The separator is left out only before the first word when there is no "sudo".
        if (!line.empty()) line += ' ';
        appendWord(line, word);
    }
    return line;
}

}  // namespace dustwane
