/*
 * Reads the options after a command name by hand from the argv bytes. Each option is checked
 * against a table saying whether it takes a value and which command accepts it. readOptions splits
 * `--name=value`, or takes the next argument as the value, and hands the pair to applyOption. It
 * then makes the positional folders absolute and checks that each one exists as a directory.
 * parseSize turns size texts into byte counts. helpText builds the usage text for each command,
 * sharing the common option lines between inspect and dive.
 */
#include "CommandOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <cmath>
#include <map>

#include "Paths.h"
#include "Places.h"
#include "TextSupport.h"

namespace dustwane::commands {

namespace {

using texts::display;

// An absolute path is only standardized; a relative one is first joined to the working directory.
std::string absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return paths::standardize(path);
    // getcwd writes into a fixed 4096-byte buffer. If it fails, the path is read as relative to
    // the root.
    std::string here(4096, '\0');
    if (!::getcwd(here.data(), here.size())) return paths::standardize("/" + path);
    // Shrinks the buffer back to the text getcwd wrote, up to its terminating null.
    here.resize(std::char_traits<char>::length(here.c_str()));
    return paths::standardize(here + "/" + path);
}

QString checkFolder(const std::string& path) {
    // stat follows symbolic links, so a link to a folder passes. An empty result means the path is
    // a folder.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return QStringLiteral("No folder \"%1\": it does not exist.").arg(display(path));
    if (!S_ISDIR(status.st_mode)) return QStringLiteral("\"%1\" is not a folder.").arg(display(path));
    return {};
}

// Whether an option takes a value, and which of the two commands accept it.
struct Spec {
    bool takesValue;
    bool forInspect;
    bool forDive;
};

// Built once, on first use. Only long names are listed, because `-h` is handled before the lookup.
const std::map<std::string, Spec, std::less<>>& optionSpecs() {
    static const std::map<std::string, Spec, std::less<>> specs{
        {"help", {false, true, true}},
        {"places", {true, true, true}},
        {"format", {true, true, true}},
        {"threads", {true, true, true}},
        {"min-size", {true, true, false}},
        {"map-depth", {true, false, true}},
        {"one-file-system", {false, false, true}},
        {"cross-file-systems", {false, false, true}},
    };
    return specs;
}

// Validates and stores one option. A bad value returns a sentence and leaves that field as it was.
// Each occurrence is applied in turn, so a repeated option's last value wins.
QString applyOption(const std::string& name, const QString& value, CommandOptions& options) {
    if (name == "help") {
        options.help = true;
    } else if (name == "places") {
        Places ignored;
        if (!placesNamed(value.toStdString(), PlaceEnvironment{}, ignored))
            return QStringLiteral("Unknown places \"%1\": choose linux or macos.").arg(value);
        options.places = value;
    } else if (name == "format") {
        if (value == QLatin1String("text"))
            options.format = Format::text;
        else if (value == QLatin1String("json"))
            options.format = Format::json;
        else
            return QStringLiteral("Unknown format \"%1\": choose text or json.").arg(value);
    } else if (name == "threads") {
        if (value != QLatin1String("1") && value != QLatin1String("2"))
            return QStringLiteral("Unknown thread count \"%1\": choose 1 or 2.").arg(value);
        options.threads = value.toInt();
    } else if (name == "min-size") {
        const std::optional<std::int64_t> bytes = parseSize(value);
        if (!bytes) return QStringLiteral("Unknown size \"%1\": write it as 500M, 2G or a count of bytes.").arg(value);
        options.minimumBytes = *bytes;
    } else if (name == "map-depth") {
        bool number = false;
        const int depth = value.toInt(&number);
        // toInt fails on text such as "3x". The accepted range is 0 to 64, inclusive at both ends.
        if (!number || depth < 0 || depth > 64)
            return QStringLiteral("Unknown map depth \"%1\": choose a number from 0 to 64.").arg(value);
        options.mapDepth = depth;
    } else {
        // Only the two switches reach this branch, since readOptions rejects names missing from
        // optionSpecs and help is handled above. The later of the two on the line decides.
        options.oneFileSystem = name == "one-file-system";
    }
    return {};
}

}  // namespace

// For "1.5GB" the number is 1.5, the unit G has power 3 and there is no i, giving 1.5 × 1000³ = 1
// 500 000 000. "10KiB" gives 10 × 1024 = 10 240. "4096" has power 0. Matching ignores case, so
// "2g" is read too.
std::optional<std::int64_t> parseSize(const QString& input) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*([KMGT]?)(i?)(B?)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(input);
    if (!match.hasMatch()) return std::nullopt;
    const QString unit = match.captured(2).toUpper();
    const bool binary = !match.captured(3).isEmpty();
    if (binary && unit.isEmpty()) return std::nullopt;  // "iB"
    const double base = binary ? 1024.0 : 1000.0;
    // The unit's position in "KMGT" plus one: K is 1 and T is 4.
    const int power = unit.isEmpty() ? 0 : int(QStringLiteral("KMGT").indexOf(unit)) + 1;
    const double bytes = match.captured(1).toDouble() * std::pow(base, power);
    // Values near the top of int64 (about 9.22e18) are refused, so llround and the cast cannot
    // overflow.
    if (!std::isfinite(bytes) || bytes >= 9.2e18) return std::nullopt;
    return std::int64_t(std::llround(bytes));
}

QString readOptions(int argc, char* argv[], CommandOptions& options) {
    // Reads argv[1] as the command, so argc must be at least 2. The places start as the native
    // profile and change only if `--places` names a valid one. The first bad option ends the
    // reading; options read before it stay in `options`.
    options.command = argv[1];
    options.places = display(nativePlacesProfile());
    const bool inspect = options.command == "inspect";
    std::vector<std::string> positional;
    bool onlyPaths = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Positional: anything after `--`, an empty argument, a word without a leading dash, and a
        // lone `-`.
        if (onlyPaths || argument.empty() || argument.front() != '-' || argument == "-") {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyPaths = true;
            continue;
        }
        if (argument == "-h") {
            options.help = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // The name is the text after the first two characters, up to the first `=`; for
        // `--min-size=2G` it is `min-size`. A single-dash argument is rejected by the starts_with
        // check below.
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto spec = optionSpecs().find(name);
        // Rejected alike: a single dash, an unknown name, or a name the current command does not
        // take, such as `--min-size` for dive.
        if (!argument.starts_with("--") || spec == optionSpecs().end() ||
            !(inspect ? spec->second.forInspect : spec->second.forDive))
            return QStringLiteral("Unknown option \"%1\" for %2.").arg(display(argument), display(options.command));
        QString value;
        if (spec->second.takesValue) {
            // `--name=value` keeps everything after the first `=`. Otherwise the following
            // argument is taken as the value, even if it starts with a dash, and is consumed.
            if (equals != std::string::npos)
                value = display(argument.substr(equals + 1));
            else if (i + 1 < argc)
                value = display(argv[++i]);
            else
                return QStringLiteral("Missing value after \"%1\".").arg(display(argument));
        } else if (equals != std::string::npos) {
            return QStringLiteral("The option \"--%1\" takes no value.").arg(display(name));
        }
        if (QString mistake = applyOption(name, value, options); !mistake.isEmpty()) return mistake;
    }
    // With help asked for, the positional folders are neither counted nor checked.
    if (options.help) return {};
    // inspect accepts one folder; dive takes any number.
    if (inspect && positional.size() > 1)
        return QStringLiteral("Unexpected argument \"%1\": inspect takes one folder.").arg(display(positional[1]));
    for (const std::string& path : positional) {
        // Paths are checked in order, and the first one that is missing or not a folder ends the
        // reading.
        options.paths.push_back(absolute(path));
        if (QString mistake = checkFolder(options.paths.back()); !mistake.isEmpty()) return mistake;
    }
    return {};
}

QString helpText(const std::string& command) {
    const QString readOnly = QStringLiteral(
        "Nothing is moved from the command line: it only reads and reports. Items go to the Trash only from the "
        "window, after your approval and a confirmation.\n");
    const QString common = QStringLiteral(
        "  --places <profile>   Where to look and how to name things: linux or macos.\n"
        "  --format <format>    text (a table sized to the terminal, the default) or json.\n"
        "  --threads <count>    Threads the disk is read on: 1 or 2 (default: 2, or DUSTWANE_THREADS).\n"
        "  -h, --help           Print this summary and exit.\n");
    const QString status = QStringLiteral(
        "\nExit status: 0 done, 1 done with notices (or a dive stopped early), 2 a mistake on the command line.\n");
    // Any command other than inspect gets the dive text.
    if (command == "inspect")
        return QStringLiteral(
                   "Usage: dustwane inspect [FOLDER] [options]\n\n"
                   "The Standard Inspection without a window: the candidates of the profile's places, or of one "
                   "chosen FOLDER, with tab, size, risk, explanation and path, and the notices.\n"
                   "A folder that is too broad to review (/, the home folder, a user folder, /usr, …) is refused.\n\n"
                   "Options:\n") +
               common +
               QStringLiteral(
                   "  --min-size <size>    Only candidates of at least this size (500M, 2G, 10KiB, "
                   "bytes).\n\n") +
               readOnly + status;
    return QStringLiteral(
               "Usage: dustwane dive [PATH…] [options]\n\n"
               "The Deep Inspection without a window, of the profile's areas or of the given folders: counts, "
               "leads, duplicates proven by SHA-256, leftovers, the largest folders and, of the profile's areas, "
               "what the system keeps. Progress goes to standard error when it is a terminal. Ctrl-C stops the "
               "dive and still prints its partial report.\n\n"
               "Options:\n") +
           common +
           QStringLiteral(
               "  --map-depth <n>      How deep the report's map of folders goes (default: 3).\n"
               "  --one-file-system    Stay on each area's file system.\n"
               "  --cross-file-systems Enter other local file systems below an area (the default; network,\n"
               "                       FUSE and read-only images are never entered).\n\n") +
           readOnly + status;
}

}  // namespace dustwane::commands
