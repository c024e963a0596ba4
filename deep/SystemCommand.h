#pragma once
// A command of the system's own tools as data: its words and whether it
// needs administrator rights. The report shows it for a person to run; this
// program never runs it.
#include <string>
#include <vector>

namespace dustwane {

struct ShellCommand {
    bool administrator = false;      // run through sudo
    std::vector<std::string> words;  // raw bytes: the program, then its arguments
    bool operator==(const ShellCommand&) const = default;
};

// The command as a shell line: "sudo " first when it needs administrator
// rights; a word of plain characters as it is, one of other valid UTF-8 in
// single quotes, and one with control characters or bytes that are not
// UTF-8 in $'…' with \xHH escapes, so that copying it loses nothing.
std::string shellLine(const ShellCommand& command);

}  // namespace dustwane
