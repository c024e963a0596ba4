/*
 * Builds the translatable words the map shows, each under the "DeepMapTexts" translation context.
 * Most functions turn one figure or set of marks into a short phrase, and several give an empty
 * string when there is nothing to say. rowSentence joins those phrases into one sentence for a
 * screen reader and leaves out any part that came back empty. Counted phrases go through
 * formats::counted with a %Ln source, so the count picks the plural form.
 */
#include "DeepMapTexts.h"

#include <QCoreApplication>
#include <QDateTime>

#include "Formats.h"
#include "SpaceTree.h"

namespace dustwane::maptexts {

QString measureLine(bool apparent) {
    return apparent
               ? QCoreApplication::translate(
                     "DeepMapTexts", "Figures are apparent sizes: the bytes each file holds, each file counted once.")
               : QCoreApplication::translate(
                     "DeepMapTexts",
                     "Figures are disk usage: the blocks each file takes on the disk, each file counted once.");
}

QString partialLine() {
    return QCoreApplication::translate(
        "DeepMapTexts", "The dive was stopped, so this map holds only what was walked before; some figures are short.");
}

QString topName() { return QCoreApplication::translate("DeepMapTexts", "All areas"); }

QString otherFilesName(std::int64_t count) {
    // QT_TRANSLATE_N_NOOP only marks the source text for extraction; the translation itself
    // happens inside formats::counted.
    return formats::counted("DeepMapTexts", QT_TRANSLATE_N_NOOP("DeepMapTexts", "%Ln other file(s)"), count);
}

QString countsLine(std::int64_t files, std::int64_t folders) {
    // The joining pattern is translatable too, so a language can change the separator or the order
    // of the two counts.
    return QCoreApplication::translate("DeepMapTexts", "%1 · %2")
        .arg(formats::counted("DeepMapTexts", QT_TRANSLATE_N_NOOP("DeepMapTexts", "%Ln file(s)"), files),
             formats::counted("DeepMapTexts", QT_TRANSLATE_N_NOOP("DeepMapTexts", "%Ln folder(s)"), folders));
}

QString changedLine(std::int64_t seconds) {
    // Zero or a negative time gives an empty line, which rowSentence then leaves out.
    if (seconds <= 0) return {};
    // The seconds count from the epoch; only the date is shown, in the display locale's short
    // format, and the time of day is dropped.
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).date();
    return QCoreApplication::translate("DeepMapTexts", "changed %1")
        .arg(formats::displayLocale().toString(date, QLocale::ShortFormat));
}

QString shareText(double share) {
    // Rounds half up: 0.414 gives 41 and 0.005 gives 1, while 0.004 rounds to 0 and, being above
    // zero, reads "under 1 %"; a share of exactly 0 reads "0 %".
    const int percent = int(share * 100 + 0.5);
    if (percent == 0 && share > 0) return QCoreApplication::translate("DeepMapTexts", "under 1 %");
    return QCoreApplication::translate("DeepMapTexts", "%1 %").arg(percent);
}

QString sizeLine(std::int64_t bytes, bool apparent) {
    return (apparent ? QCoreApplication::translate("DeepMapTexts", "%1 apparent")
                     : QCoreApplication::translate("DeepMapTexts", "%1 on disk"))
        .arg(formats::bytes(bytes));
}

// Checked in this order, so a folder with several marks gets only the first: another disk, then
// left alone, then unreadable, then partial.
QString statusLine(std::uint8_t marks) {
    if (marks & spaceOtherFileSystem) return QCoreApplication::translate("DeepMapTexts", "On another disk, not walked");
    if (marks & spaceLeftAlone) return QCoreApplication::translate("DeepMapTexts", "Left alone, not walked");
    if (marks & spaceUnreadable) return QCoreApplication::translate("DeepMapTexts", "Could not be read in full");
    if (marks & spacePartial) return QCoreApplication::translate("DeepMapTexts", "Not walked to its end");
    return {};
}

// The words for a folder say the finding lies inside it; those for a file name the entry itself.
// Bits 1 and 2 on a file give "a lead, a proven duplicate"; no bits give an empty string.
QString findingsLine(std::uint8_t marks, bool isFolder) {
    QStringList parts;
    if (marks & 1)
        parts << (isFolder ? QCoreApplication::translate("DeepMapTexts", "leads inside")
                           : QCoreApplication::translate("DeepMapTexts", "a lead"));
    if (marks & 2)
        parts << (isFolder ? QCoreApplication::translate("DeepMapTexts", "duplicates inside")
                           : QCoreApplication::translate("DeepMapTexts", "a proven duplicate"));
    if (marks & 4)
        parts << (isFolder ? QCoreApplication::translate("DeepMapTexts", "leftovers inside")
                           : QCoreApplication::translate("DeepMapTexts", "a leftover folder"));
    return parts.join(QCoreApplication::translate("DeepMapTexts", ", "));
}

QString rowSentence(bool isFolder, const QString& name, const QString& size, const QString& share,
                    const QString& parent, const QString& counts, const QString& changed, const QString& status,
                    const QString& findings) {
    QString sentence = (isFolder ? QCoreApplication::translate("DeepMapTexts", "Folder %1, %2, %3 of %4")
                                 : QCoreApplication::translate("DeepMapTexts", "File %1, %2, %3 of %4"))
                           .arg(name, size, share, parent);
    // Each optional part is added after "; " only when it is not empty, and one full stop closes
    // the sentence.
    if (!counts.isEmpty()) sentence += QCoreApplication::translate("DeepMapTexts", "; %1").arg(counts);
    if (!changed.isEmpty()) sentence += QCoreApplication::translate("DeepMapTexts", "; %1").arg(changed);
    if (!status.isEmpty()) sentence += QCoreApplication::translate("DeepMapTexts", "; %1").arg(status);
    if (!findings.isEmpty()) sentence += QCoreApplication::translate("DeepMapTexts", "; %1").arg(findings);
    return sentence + QCoreApplication::translate("DeepMapTexts", ".");
}

}  // namespace dustwane::maptexts
