/*
 * Renders a report's JSON document, of either an inspection or a dive, as plain text for a
 * terminal. A small Table class gathers lines into one string. It offers padded columns whose last
 * cell is elided to the width, single elided lines, and word-wrapped paragraphs. Each section
 * function reads its part of the document and writes through the table. reportText picks the
 * layout by the document's command, then appends the notices and a closing line. A width of 0 or
 * less means unknown: cells are not cut, and wrapping uses the readable width.
 */
#include "ReportText.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>

#include "Formats.h"
#include "Terminal.h"

namespace dustwane {

namespace {

// Explanations are wrapped at this width when the terminal is wider or
// unknown: longer lines are hard to read.
constexpr int readableWidth = 100;
// When fewer columns than this are left for the last cell, the other cells go on a line of their
// own.
constexpr int minimumPathWidth = 24;
const QString bullet = QStringLiteral("· ");

QString size(const QJsonValue& bytes) { return formats::bytes(bytes.toInteger()); }
QString count(const QJsonValue& number) { return formats::grouped(number.toInteger()); }
QString path(const QJsonObject& object) { return object.value(QStringLiteral("path")).toString(); }

class Table {
public:
    explicit Table(int width) : width_(width) {}

    // All output passes through here, one newline per call.
    void line(const QString& text = {}) { out_ += text + QLatin1Char('\n'); }
    void heading(const QString& text) {
        line();
        wrapped(text, 0);
    }
    // Columns padded to their widths, the last one cut to what is left.
    void row(const QStringList& cells, const QList<int>& widths, int indent = 2) {
        // Negative widths right-justify, as with -9 for sizes. Cells longer than their width are
        // not cut; only the last cell is. A missing width reads as 0, which means no padding.
        QString text(indent, QLatin1Char(' '));
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            const int w = widths.value(i);
            text += (w < 0 ? cells[i].rightJustified(-w) : cells[i].leftJustified(w)) + QStringLiteral("  ");
        }
        // With width 60, indent 2 and widths {20, -9, 16}, the leading cells take 2+22+11+18 = 53
        // columns. That leaves 7, under 24, so the path starts on the next line, indented by two
        // more.
        if (width_ > 0 && width_ - int(text.size()) < minimumPathWidth && cells.size() > 1) {
            // Too narrow beside the other columns: the path gets a line of its own.
            line(text.trimmed().prepend(QString(indent, QLatin1Char(' '))));
            text = QString(indent + 2, QLatin1Char(' '));
        }
        // At least one column is offered, so a very narrow terminal still gets an elided cell.
        text += width_ > 0 ? terminal::elided(cells.constLast(), std::max(width_ - int(text.size()), 1))
                           : cells.constLast();
        line(text);
    }
    // One line, cut in its middle to the width.
    void single(const QString& text) { line(width_ > 0 ? terminal::elided(text, width_) : text); }
    // Words wrapped below a row.
    void wrapped(const QString& text, int indent) {
        // The limit is the terminal width capped at 100, less the indent, and never below 20; at
        // width 80 and indent 4 a line holds 76 characters.
        const int limit = std::max((width_ > 0 ? std::min(width_, readableWidth) : readableWidth) - indent, 20);
        QString current;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A single word longer than the limit still gets a line of its own, uncut.
            if (!current.isEmpty() && current.size() + 1 + word.size() > limit) {
                line(QString(indent, QLatin1Char(' ')) + current);
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!current.isEmpty()) line(QString(indent, QLatin1Char(' ')) + current);
    }
    const QString& text() const { return out_; }

private:
    int width_;
    QString out_;
};

QString summaryLine(const QJsonObject& document) {
    // Only a command of "dive" gives the deep heading; anything else reads as a standard
    // inspection.
    const bool dive = document.value(QStringLiteral("command")).toString() == QLatin1String("dive");
    QString line = dive ? QStringLiteral("Deep inspection") : QStringLiteral("Standard inspection");
    if (document.value(QStringLiteral("partial")).toBool()) line += QStringLiteral(" (partial: stopped early)");
    line += QStringLiteral(" · places: ") + document.value(QStringLiteral("places")).toString();
    return line + QStringLiteral(" · ") + document.value(QStringLiteral("finished")).toString();
}

void inspection(Table& table, const QJsonObject& document) {
    const QJsonValue folder = document.value(QStringLiteral("folder"));
    const QJsonArray candidates = document.value(QStringLiteral("candidates")).toArray();
    table.single(folder.isObject() ? QStringLiteral("Folder: ") + path(folder.toObject())
                                   : QStringLiteral("The standard places of the home folder"));
    table.line(formats::counted("ReportText", QT_TRANSLATE_N_NOOP("ReportText", "%n candidate(s) · %1 to review"),
                                candidates.size())
                   .arg(size(document.value(QStringLiteral("totalBytes")))));
    if (candidates.isEmpty()) return;
    // The TAB column is as wide as its heading or the longest tab title, whichever is wider.
    int tabWidth = 3;
    for (const QJsonValue& value : candidates)
        tabWidth = std::max(tabWidth, int(value[QStringLiteral("tab")][QStringLiteral("title")].toString().size()));
    // Tab left-aligned, size right-aligned in 9 columns, risk in 16, path last.
    const QList<int> widths{tabWidth, -9, 16};
    table.line();
    table.row({QStringLiteral("TAB"), QStringLiteral("SIZE"), QStringLiteral("RISK"), QStringLiteral("PATH")}, widths);
    for (const QJsonValue& value : candidates) {
        const QJsonObject candidate = value.toObject();
        table.row({candidate[QStringLiteral("tab")][QStringLiteral("title")].toString(),
                   size(candidate[QStringLiteral("bytes")]),
                   candidate[QStringLiteral("risk")][QStringLiteral("label")].toString(), path(candidate)},
                  widths);
        // Each candidate's explanation follows its row, wrapped at indent 4.
        table.wrapped(candidate[QStringLiteral("sentence")].toString(), 4);
    }
}

void leads(Table& table, const QJsonArray& leads) {
    table.heading(QStringLiteral("Leads: %1").arg(formats::plain(leads.size())));
    const QList<int> widths{-9, 19};
    for (const QJsonValue& value : leads) {
        const QJsonObject lead = value.toObject();
        table.row({size(lead[QStringLiteral("bytes")]),
                   lead[QStringLiteral("caution")][QStringLiteral("label")].toString(), path(lead)},
                  widths);
    }
}

void folders(Table& table, const QJsonArray& folders) {
    table.heading(QStringLiteral("Largest folders: %1").arg(formats::plain(folders.size())));
    for (const QJsonValue& value : folders) {
        const QJsonObject folder = value.toObject();
        // Each folder's children follow it, indented by 6.
        table.row({size(folder[QStringLiteral("bytes")]), path(folder)}, {-9});
        for (const QJsonValue& child : folder[QStringLiteral("children")].toArray())
            table.row({size(child[QStringLiteral("bytes")]), path(child.toObject())}, {-9}, 6);
    }
}

void duplicates(Table& table, const QJsonObject& document) {
    const QJsonArray groups = document.value(QStringLiteral("duplicates")).toArray();
    const QJsonValue checked = document.value(QStringLiteral("duplicatesChecked"));
    //: %2 is the count of files checked, which chooses the form.
    table.heading(formats::counted("ReportText",
                                   QT_TRANSLATE_N_NOOP("ReportText",
                                                       "Duplicate groups, proven byte-identical by SHA-256: %1 "
                                                       "(%2 file(s) checked)"),
                                   checked.toInteger())
                      .arg(formats::plain(groups.size()), count(checked)));
    for (const QJsonValue& value : groups) {
        const QJsonArray files = value[QStringLiteral("files")].toArray();
        table.row({size(value[QStringLiteral("bytesPerFile")]),
                   QStringLiteral("%1 copies · sha256 %2")
                       .arg(formats::plain(files.size()), value[QStringLiteral("sha256")].toString())},
                  {-9});
        // Indent 13 (row indent 2, size width 9, then two spaces) lines the paths up under the
        // text after the size.
        for (const QJsonValue& file : files) table.row({path(file.toObject())}, {}, 13);
    }
}

void leftovers(Table& table, const QJsonArray& leftovers) {
    table.heading(
        QStringLiteral("Leftovers of uninstalled programs (clues only): %1").arg(formats::plain(leftovers.size())));
    for (const QJsonValue& value : leftovers) table.row({path(value.toObject())}, {});
}

void systemGroup(Table& table, const QJsonValue& group) {
    if (!group.isObject()) return;
    const QJsonArray findings = group[QStringLiteral("findings")].toArray();
    table.heading(formats::counted("ReportText",
                                   QT_TRANSLATE_N_NOOP("ReportText",
                                                       "What the system keeps: %n finding(s) · %1 · commands "
                                                       "shown, never run"),
                                   findings.size())
                      .arg(size(group[QStringLiteral("totalBytes")])));
    for (const QJsonValue& value : findings) {
        const QJsonObject finding = value.toObject();
        table.row({size(finding[QStringLiteral("bytes")]), finding[QStringLiteral("title")].toString() +
                                                               QStringLiteral(" · ") +
                                                               finding[QStringLiteral("place")].toString()},
                  {-9});
        table.wrapped(finding[QStringLiteral("sentence")].toString(), 13);
        for (const QJsonValue& command : finding[QStringLiteral("commands")].toArray())
            table.row({QStringLiteral("$ ") + command[QStringLiteral("line")].toString()}, {}, 13);
    }
}

// The map to its depth, each folder's largest subfolders first; the text
// names the first few of each (the JSON holds them all).
constexpr qsizetype subfoldersShown = 8;

void mapFolder(Table& table, const QJsonObject& folder, int level) {
    // Roots carry a path; subfolders carry only a name.
    const QString name =
        folder.contains(QStringLiteral("path")) ? path(folder) : folder[QStringLiteral("name")].toString();
    // Each level indents by two more, and below the roots names get a trailing slash.
    table.row({size(folder[QStringLiteral("bytes")]), name + (level > 0 ? QStringLiteral("/") : QString())}, {-9},
              2 + 2 * level);
    const QJsonArray subfolders = folder[QStringLiteral("subfolders")].toArray();
    // At most eight subfolders are drawn at each level, recursively.
    for (qsizetype i = 0; i < std::min(subfolders.size(), subfoldersShown); ++i)
        mapFolder(table, subfolders[i].toObject(), level + 1);
    // The rest are counted, so 11 subfolders give "… and 3 more folder(s)". The line is indented
    // to where the subfolders' names begin: their indent, plus the 9-column size and two spaces.
    if (subfolders.size() > subfoldersShown)
        table.row({formats::counted("ReportText", QT_TRANSLATE_N_NOOP("ReportText", "… and %n more folder(s)"),
                                    subfolders.size() - subfoldersShown)},
                  {}, 4 + 2 * level + 11);
}

void map(Table& table, const QJsonValue& map) {
    if (!map.isObject()) return;
    table.heading(
        formats::counted("ReportText",
                         QT_TRANSLATE_N_NOOP("ReportText", "Where the space went (disk usage, %n level(s) deep%1)"),
                         map[QStringLiteral("depth")].toInteger())
            .arg(map[QStringLiteral("partial")].toBool() ? QStringLiteral(", partial") : QString()));
    for (const QJsonValue& root : map[QStringLiteral("roots")].toArray()) mapFolder(table, root.toObject(), 0);
}

void dive(Table& table, const QJsonObject& document) {
    QStringList areas;
    // All areas share one line, elided in its middle when too long.
    for (const QJsonValue& area : document.value(QStringLiteral("areas")).toArray()) areas << path(area.toObject());
    table.single(QStringLiteral("Areas: ") + areas.join(QStringLiteral(", ")));
    const QJsonValue examined = document.value(QStringLiteral("examined"));
    //: %1 is the count of entries examined, which chooses the form.
    table.wrapped(
        formats::counted("ReportText", QT_TRANSLATE_N_NOOP("ReportText", "%1 entries examined · %2 unreadable"),
                         examined.toInteger())
            .arg(count(examined), count(document.value(QStringLiteral("skipped")))),
        0);
    // Sections follow in a fixed order. A missing array reads as empty and still prints its
    // heading with a count of 0; a missing map or system group prints nothing.
    map(table, document.value(QStringLiteral("map")));
    leads(table, document.value(QStringLiteral("leads")).toArray());
    folders(table, document.value(QStringLiteral("largestFolders")).toArray());
    duplicates(table, document);
    leftovers(table, document.value(QStringLiteral("leftovers")).toArray());
    systemGroup(table, document.value(QStringLiteral("system")));
}

}  // namespace

QString reportText(const QJsonObject& document, int width) {
    Table table(width);
    // The summary line is wrapped rather than elided, so its end, the finish time, stays visible.
    table.wrapped(summaryLine(document), 0);
    if (document.value(QStringLiteral("command")).toString() == QLatin1String("dive"))
        dive(table, document);
    else
        inspection(table, document);
    // Notices come last for both commands, each a bulleted paragraph wrapped at indent 2.
    const QJsonArray notices = document.value(QStringLiteral("notices")).toArray();
    if (!notices.isEmpty()) {
        table.heading(QStringLiteral("Notices"));
        for (const QJsonValue& notice : notices) {
            table.wrapped(bullet + notice[QStringLiteral("sentence")].toString(), 2);
        }
    }
    table.line();
    table.line(QStringLiteral("Nothing was moved: the command line only reads."));
    return table.text();
}

}  // namespace dustwane
