#pragma once
// The words of the map of where the space went, with their figures.
#include <QString>
#include <cstdint>

namespace dustwane::maptexts {

QString measureLine(bool apparent);
QString partialLine();
QString topName();  // the level above the areas, when a dive walked several
QString otherFilesName(std::int64_t count);
QString countsLine(std::int64_t files, std::int64_t folders);
QString changedLine(std::int64_t seconds);  // empty for 0
QString shareText(double share);            // "41 %"
QString sizeLine(std::int64_t bytes, bool apparent);
// What a folder's marks say: not read in full, left alone, another disk,
// not walked to its end; and what the dive found inside it.
QString statusLine(std::uint8_t spaceMarks);
QString findingsLine(std::uint8_t findingMarks, bool isFolder);
// One sentence for a screen reader: the kind, name, size, share and the rest.
QString rowSentence(bool isFolder, const QString& name, const QString& size, const QString& share,
                    const QString& parent, const QString& counts, const QString& changed, const QString& status,
                    const QString& findings);

}  // namespace dustwane::maptexts
