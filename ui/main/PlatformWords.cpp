/*
 * Each getter turns one field of the stored PlaceWords into display text through texts::placeText,
 * either alone or put into a translated sentence in place of %1. The words are moved in at
 * construction into a const member and never change, so every property can be declared CONSTANT
 * and needs no change signal. tr() looks the sentences up in the PlatformWords translation
 * context.
 */
#include "PlatformWords.h"

#include "PlaceTexts.h"

namespace dustwane {

// The words are taken by value and moved in, so the caller's copy is not shared afterwards.
PlatformWords::PlatformWords(PlaceWords words, QObject* parent) : QObject(parent), words_(std::move(words)) {}

QString PlatformWords::inspectComputer() const { return texts::placeText(words_.inspectComputer); }

QString PlatformWords::showInFileManager() const {
    // The sentence is translated first, and the place word is substituted for %1 afterwards, so
    // one translation serves every platform's file manager title.
    return tr("Show in %1").arg(texts::placeText(words_.fileManagerTitle));
}

QString PlatformWords::showFolderInFileManager() const {
    return tr("Show Folder in %1").arg(texts::placeText(words_.fileManagerTitle));
}

QString PlatformWords::fileManagerButton() const { return texts::placeText(words_.fileManagerTitle); }

QString PlatformWords::aboutInvitation() const {
    return tr("An invitation to examine the forgotten corners of your %1, discover what takes up "
              "space, and decide for yourself what deserves to stay.")
        .arg(texts::placeText(words_.computer));
}

QString PlatformWords::aboutDeepInspection() const {
    return tr("Deep Inspection · Investigate storage, remnants, and duplicates in %1.")
        .arg(texts::placeText(words_.fileManager));
}

QString PlatformWords::deepIntroduction() const {
    return tr("Mr. Quimbles will descend into accessible areas of %1. He will look for large files "
              "and likely installers, archives, and temporary debris. Protected areas may remain "
              "inaccessible.")
        .arg(texts::placeText(words_.deepAreas));
}

// This sentence uses the possessive form of the file manager word, where the other sentences use
// the plain name.
QString PlatformWords::largestFoldersNote() const {
    return tr("The largest folders encountered during this inspection, ranked by the sum of "
              "readable file sizes. These are logical sizes, not measured space that will be "
              "freed. Packages, unreadable files, compression, clones, and hard links can make "
              "this incomplete or different from %1 disk usage figures.")
        .arg(texts::placeText(words_.fileManagerPossessive));
}

QString PlatformWords::duplicatesNote() const {
    return tr("These are byte-for-byte SHA-256 matches, not merely similar names. Open each "
              "location in %1 to decide what to retain. Matching files may still be needed in "
              "different locations, so nothing is selected or deleted.")
        .arg(texts::placeText(words_.fileManager));
}

QString PlatformWords::reportIntroduction() const {
    return tr("These are leads for your consideration—not a cleanup list. Unmatched %1 are clues "
              "only, never proof of abandoned software. Nothing below can be deleted from this view.")
        .arg(texts::placeText(words_.remnantNames));
}

}  // namespace dustwane
