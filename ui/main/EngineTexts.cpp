/*
 * Translates the English that the engines write, which arrives as finished text rather than as
 * translation keys. An exact sentence from fixedTexts is looked up directly. Otherwise the text is
 * tried against each entry of patterns, each compiled once into an anchored regular expression. On
 * a match, the captured parts are translated in turn where the pattern marks them as sentences,
 * and the translated pattern is filled with them. Text that matches nothing, such as a path or a
 * name, comes back unchanged. isListed answers only whether text is recognised. Both lookup tables
 * are built on first use and kept for the process's life.
 */
#include "EngineTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <vector>

namespace dustwane::enginetexts {

namespace {

// The sentences and words the engines write whole, listed for the
// translators' template; the engines keep their own copies, and a test
// checks that what they write is listed.
constexpr const char* fixedTexts[] = {
    // Categories and risks.
    QT_TRANSLATE_NOOP("EngineTexts", "The Development Wing"),
    QT_TRANSLATE_NOOP("EngineTexts", "Temporary Cupboards"),
    QT_TRANSLATE_NOOP("EngineTexts", "The Forgotten Cupboard"),
    QT_TRANSLATE_NOOP("EngineTexts", "Former Residents"),
    QT_TRANSLATE_NOOP("EngineTexts", "Review carefully"),
    QT_TRANSLATE_NOOP("EngineTexts", "Rebuildable"),
    // The standard store's result lines and reasons.
    QT_TRANSLATE_NOOP("EngineTexts", "Inspect Folder"),
    // The folders the environment names, in the notice when one is not
    // inspected.
    // Explanations of the standard candidates.
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Application cache. Some caches contain offline resources or session state. Review before "
                      "removal."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Downloaded installer or archive. Confirm it is no longer needed and is not the only copy."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Historical project data. May contain original documents, databases, or recovery files. "
                      "Inspect before approving."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "User-selected item. Its presence does not mean it is junk. Verify the contents before "
                      "approving removal."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Recently modified Xcode build data. This is generally rebuildable, but may belong to an "
                      "active project. Review before moving it."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Older Xcode-generated build and index data. Project source is stored elsewhere; rebuilds "
                      "may take longer."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Shared Xcode-generated cache. Xcode may rebuild it; the next build can take longer."),
    // What the developer caches hold, inside "Older …" and "Recently modified …".
    QT_TRANSLATE_NOOP("EngineTexts", "pip download and wheel cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Poetry repository cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Poetry package downloads"),
    QT_TRANSLATE_NOOP("EngineTexts", "Go build and test cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Yarn package cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "node-gyp headers for native Node.js modules"),
    QT_TRANSLATE_NOOP("EngineTexts", "Playwright browser downloads"),
    QT_TRANSLATE_NOOP("EngineTexts", "Electron release downloads"),
    QT_TRANSLATE_NOOP("EngineTexts", "Bazel build outputs and downloads"),
    QT_TRANSLATE_NOOP("EngineTexts", "ccache compiler cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "sccache compiler cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "JetBrains IDE index"),
    QT_TRANSLATE_NOOP("EngineTexts", "Deno remote module cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Deno npm package cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Deno compiled code cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "pnpm metadata cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "npm package cache"),
    QT_TRANSLATE_NOOP("EngineTexts", "Cargo crate downloads"),
    QT_TRANSLATE_NOOP("EngineTexts", "Cargo unpacked crate sources"),
    QT_TRANSLATE_NOOP("EngineTexts", "Cargo git dependency checkouts"),
    QT_TRANSLATE_NOOP("EngineTexts", "Gradle dependency and build caches"),
    QT_TRANSLATE_NOOP("EngineTexts", "Gradle wrapper distributions"),
    QT_TRANSLATE_NOOP("EngineTexts", "NuGet package folder"),
    // Why each build product can go: what it is and what makes it again.
    QT_TRANSLATE_NOOP("EngineTexts", "Node.js packages; npm, pnpm or Yarn installs them again from package.json."),
    QT_TRANSLATE_NOOP("EngineTexts", "Next.js build output; next build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "The Angular CLI's build cache; the next ng build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Rust build output; cargo build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Maven build output; mvn package makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "A CMake build tree; configuring and building the project makes it again. Sources CMake "
                      "fetched into it (_deps) go with it."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "A Python virtual environment; python -m venv and pip install make it again. Packages "
                      "installed into it by hand are not recorded anywhere."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Compiled Python bytecode; Python writes it again when the code is next imported."),
    QT_TRANSLATE_NOOP("EngineTexts", "tox test environments; tox makes them again."),
    QT_TRANSLATE_NOOP("EngineTexts", "The mypy type checker's cache; mypy writes it again on its next run."),
    QT_TRANSLATE_NOOP("EngineTexts", "pytest's cache of test runs; pytest writes it again on its next run."),
    QT_TRANSLATE_NOOP("EngineTexts", "The Ruff linter's cache; ruff writes it again on its next run."),
    QT_TRANSLATE_NOOP("EngineTexts", "Gradle's cache for this project; the next Gradle build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Cabal build output; cabal build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Stack build output; stack build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Elixir build output; mix compile makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "OCaml build output; dune build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Zig build cache; zig build makes it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Dart and Flutter tool state; dart pub get and the next build make it again."),
    QT_TRANSLATE_NOOP("EngineTexts", "Elm build output; elm make makes it again."),
    // Put Back in the ledger.
    // The Trash's refusals.
    // The deep run's progress lines.
    QT_TRANSLATE_NOOP("EngineTexts", "Awaiting instructions"),
    QT_TRANSLATE_NOOP("EngineTexts", "Entering the lower cupboards…"),
    QT_TRANSLATE_NOOP("EngineTexts", "Verifying file contents — exact matches only"),
    QT_TRANSLATE_NOOP("EngineTexts", "Returned to the surface"),
    QT_TRANSLATE_NOOP("EngineTexts", "Dive interrupted at your request"),
    // The deep report's groups, cautions and reasons.
    QT_TRANSLATE_NOOP("EngineTexts", "Application support · Unmatched names"),
    QT_TRANSLATE_NOOP("EngineTexts", "Application data · Unmatched names"),
    QT_TRANSLATE_NOOP("EngineTexts", "application-support names"),
    QT_TRANSLATE_NOOP("EngineTexts", "application-data names"),
    QT_TRANSLATE_NOOP("EngineTexts", "Large files · Information only"),
    QT_TRANSLATE_NOOP("EngineTexts", "Logs and temporary-looking files"),
    QT_TRANSLATE_NOOP("EngineTexts", "Installers, archives and possible backups"),
    QT_TRANSLATE_NOOP("EngineTexts", "Information only"),
    QT_TRANSLATE_NOOP("EngineTexts", "Possibly disposable"),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "An installer or software distribution file; it may be useful for reinstalling an "
                      "application."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "An archive or disk image. Its contents and whether a second copy exists have not been "
                      "verified."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "A file named like temporary data. Naming alone cannot establish that it is safe to remove."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "A diagnostic log that may be useful for troubleshooting. Check whether its source "
                      "application still needs it."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "A possible backup or earlier version. It may contain the only remaining copy of important "
                      "information."),
    QT_TRANSLATE_NOOP("EngineTexts", "This file is unusually large. Large does not mean unnecessary."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "No name match was found among app bundles in /Applications or ~/Applications. This is only "
                      "a clue: the app may be installed elsewhere, renamed, part of another product, or already "
                      "removed. Folder contents were not assessed for safe deletion."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "No name match was found among installed applications, Flatpak and Snap apps, Debian "
                      "packages or programs on your PATH. This is only a clue: the app may be installed elsewhere, "
                      "renamed, part of another product, or already removed. Folder contents were not assessed for "
                      "safe deletion."),
    // The places' words: Linux's, then the Mac's.
    QT_TRANSLATE_NOOP("EngineTexts", "computer"),
    QT_TRANSLATE_NOOP("EngineTexts", "Inspect My Computer"),
    QT_TRANSLATE_NOOP("EngineTexts", "Inspecting standard Linux locations"),
    QT_TRANSLATE_NOOP("EngineTexts", "the file manager"),
    QT_TRANSLATE_NOOP("EngineTexts", "File Manager"),
    QT_TRANSLATE_NOOP("EngineTexts", "the file manager's"),
    QT_TRANSLATE_NOOP("EngineTexts", "Trash"),
    QT_TRANSLATE_NOOP("EngineTexts", "the system"),
    QT_TRANSLATE_NOOP("EngineTexts", "The system"),
    QT_TRANSLATE_NOOP("EngineTexts", "Check that you may read it."),
    QT_TRANSLATE_NOOP("EngineTexts", "No such folder was found."),
    QT_TRANSLATE_NOOP("EngineTexts", "your home folder, /opt, /usr/local, and other shared locations"),
    QT_TRANSLATE_NOOP("EngineTexts", "Cached downloads, build products, or compiler output of developer tools."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "The tool can usually download or regenerate this material, but future builds may take "
                      "longer. Recent build data deserves an extra look."),
    QT_TRANSLATE_NOOP("EngineTexts", "Generally yes — the tool downloads or rebuilds it on demand."),
    QT_TRANSLATE_NOOP("EngineTexts", "Mac"),
    QT_TRANSLATE_NOOP("EngineTexts", "Inspect My Mac"),
    QT_TRANSLATE_NOOP("EngineTexts", "Inspecting standard Mac locations"),
    QT_TRANSLATE_NOOP("EngineTexts", "Finder"),
    QT_TRANSLATE_NOOP("EngineTexts", "Finder's"),
    QT_TRANSLATE_NOOP("EngineTexts", "macOS Trash"),
    QT_TRANSLATE_NOOP("EngineTexts", "macOS"),
    QT_TRANSLATE_NOOP("EngineTexts", "macOS may require permission."),
    QT_TRANSLATE_NOOP("EngineTexts", "your home folder, Applications, Library, Shared, and developer locations"),
    QT_TRANSLATE_NOOP("EngineTexts", "Generated Xcode build products, indexes, or compiler support data."),
    QT_TRANSLATE_NOOP("EngineTexts",
                      "Xcode can usually regenerate this material, but future builds may take longer. Recent "
                      "build data deserves an extra look."),
    QT_TRANSLATE_NOOP("EngineTexts", "Generally yes — Xcode rebuilds generated data."),
};

// Sentences the engines build around variable parts: %1, %2 … stand for a
// path, a name or another sentence, %n for a count that chooses the plural
// form. The parts marked in `sentences` (bit 0 for %1, …) are the engines'
// own words and translated in turn; the others (paths, names) stay as they
// are. More particular patterns come first.
struct Pattern {
    // The English pattern, which is also the key looked up under the context, so it must stay
    // exactly as marked.
    const char* source;
    // Bit mask over the numbered placeholders: bit k set means %(k+1) is itself engine wording to
    // translate.
    unsigned sentences;
};

// Masks for the sentences field, bit 0 standing for %1 and bit 1 for %2.
constexpr unsigned first = 1U << 0;
constexpr unsigned second = 1U << 1;

// In each entry %1 holds wording the engines also write, so it is marked first and translated in
// turn. "Older pip download and wheel cache. Project source is stored elsewhere; …" matches the
// second entry with %1 as "pip download and wheel cache", which fixedTexts lists.
constexpr Pattern patterns[] = {
    {QT_TRANSLATE_NOOP("EngineTexts",
                       "Recently modified %1. This is generally rebuildable, but a recent build may be using it. "
                       "Review before moving it."),
     first},
    {QT_TRANSLATE_NOOP("EngineTexts",
                       "Older %1. Project source is stored elsewhere; the tool downloads or rebuilds it on demand, "
                       "so the next build may take longer."),
     first},
    // A build product: why it can go, then how recently it changed.
    {QT_TRANSLATE_NOOP("EngineTexts", "%1 Nothing in it changed in the last 7 days."), first},
    {QT_TRANSLATE_NOOP("EngineTexts",
                       "%1 Something in it changed in the last 7 days, so a build or an editor may be using it. "
                       "Review before moving it."),
     first},
    // The search for build products stopped early.
    // A folder the environment named, its path, and why it was not inspected.
    // A line of the cleanup's failures: the item's name and why.
};

// A pattern as an anchored expression: each %1, %2 … a group of any text
// (the last possible split wins), %n a group of digits.
struct Matcher {
    // Points into the static patterns array, so it stays valid for the program's life.
    const Pattern* pattern;
    // Compiled with DotMatchesEverythingOption, so a part that spans lines still matches its
    // group.
    QRegularExpression expression;
    QList<int> placeholders;  // per group: the number after %, or 0 for %n
};

// The lambda initialises a function-local static, which C++ runs once, even when the first calls
// come at the same time.
const std::vector<Matcher>& matchers() {
    static const std::vector<Matcher> all = [] {
        std::vector<Matcher> list;
        // Only one digit may follow %, so the recognised placeholders are %n and %1 to %9.
        static const QRegularExpression marker(QStringLiteral("%(n|[1-9])"));
        // One matcher per pattern, in the array's order, which translated keeps when it tries
        // them.
        for (const Pattern& pattern : patterns) {
            const QString source = QString::fromUtf8(pattern.source);
            QString expression = QStringLiteral("^");
            QList<int> placeholders;
            // at marks the end of the last marker handled. The text between it and the next marker
            // is escaped, so full stops and other punctuation in a sentence match literally.
            qsizetype at = 0;
            for (auto it = marker.globalMatch(source); it.hasNext();) {
                const auto found = it.next();
                expression += QRegularExpression::escape(source.mid(at, found.capturedStart() - at));
                const bool count = found.captured(1) == QLatin1String("n");
                // A count becomes a digit run, anything else a greedy group of any text. For "%1
                // Nothing in it changed in the last 7 days." the input "Rust build output; cargo
                // build makes it again. Nothing in it changed in the last 7 days." gives %1 as
                // "Rust build output; cargo build makes it again."
                expression += count ? QStringLiteral("(\\d+)") : QStringLiteral("(.*)");
                // One entry per group in the order the groups appear, so group g+1 of a match
                // belongs to placeholders[g].
                placeholders << (count ? 0 : found.captured(1).toInt());
                at = found.capturedEnd();
            }
            // With both anchors only a whole-text match counts; a sentence that merely contains
            // the pattern falls through.
            expression += QRegularExpression::escape(source.mid(at)) + QLatin1Char('$');
            list.push_back({&pattern, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption),
                            placeholders});
        }
        return list;
    }();
    return all;
}

// Built once like matchers; a hash set makes each lookup one hash instead of a scan of the array.
const QSet<QString>& fixedSet() {
    static const QSet<QString> all = [] {
        QSet<QString> set;
        for (const char* text : fixedTexts) set.insert(QString::fromUtf8(text));
        return set;
    }();
    return all;
}

// Fills %1, %2 … of a translated pattern at once, so that a part holding
// "%2" itself is left as it is.
QString filled(const QString& text, const QStringList& parts) {
    // A pattern without numbered placeholders, such as one using only %n, keeps its text
    // unchanged.
    switch (parts.size()) {
        case 0:
            return text;
        case 1:
            return text.arg(parts[0]);
        case 2:
            return text.arg(parts[0], parts[1]);
        default:
            return text.arg(parts[0], parts[1], parts[2]);
    }
}

}  // namespace

// The fixed set is tried before any pattern, and among the patterns the first that matches is
// used; later ones are not tried.
QString translated(const QString& english) {
    // Empty text returns at once, before any lookup.
    if (english.isEmpty()) return english;
    // The UTF-8 copy lives in a local, so the pointer handed to translate stays valid for the
    // call.
    const QByteArray utf8 = english.toUtf8();
    if (fixedSet().contains(english)) return QCoreApplication::translate(context, utf8.constData());
    for (const Matcher& matcher : matchers()) {
        const auto match = matcher.expression.match(english);
        if (!match.hasMatch()) continue;
        // -1 is Qt's value for no count, so a pattern without %n gets its single form.
        int count = -1;
        // One slot per numbered placeholder, %n excluded: a pattern with %1 and %n has two groups
        // but one part.
        QStringList parts(matcher.placeholders.size() - matcher.placeholders.count(0));
        for (int group = 0; group < matcher.placeholders.size(); ++group) {
            const QString part = match.captured(group + 1);
            const int slot = matcher.placeholders[group];
            if (slot == 0) {
                bool fits = false;
                // A digit run too long for an int fails the conversion, and the whole text is then
                // returned untranslated.
                count = part.toInt(&fits);
                if (!fits) return english;  // no such count is written; keep it exact
            } else if (slot <= parts.size()) {
                // Going through translated again lets a part be a fixed sentence or match another
                // pattern; a part not marked as a sentence, such as a path, is kept exactly as
                // captured.
                parts[slot - 1] = matcher.pattern->sentences & (1U << (slot - 1)) ? translated(part) : part;
            }
        }
        // The key is the pattern's English source, not the input. Qt puts count in place of %n in
        // the translation, and filled then inserts the numbered parts.
        return filled(QCoreApplication::translate(context, matcher.pattern->source, nullptr, count), parts);
    }
    // Not the engines' own words (a path, a name): shown as it is.
    return english;
}

// The size is passed explicitly because a string_view need not end in a null byte.
QString translated(std::string_view englishUtf8) {
    return translated(QString::fromUtf8(englishUtf8.data(), qsizetype(englishUtf8.size())));
}

// True for text that translated would recognise through the fixed set or a pattern; it neither
// translates nor looks at the captured parts or the count.
bool isListed(const QString& english) {
    if (fixedSet().contains(english)) return true;
    // Any pattern's match counts, tried in the same order as in translated.
    for (const Matcher& matcher : matchers())
        if (matcher.expression.match(english).hasMatch()) return true;
    return false;
}

}  // namespace dustwane::enginetexts
