/*
 * Chooses a candidate's three notes by its category: what was found, what removing it costs, and
 * whether it can be rebuilt. The development category takes all three from the place words, read
 * through the place-text translation, so each platform names its own developer tools. The other
 * categories use fixed sentences translated in the InspectionNotes context.
 */
#include "InspectionNotes.h"

#include <QCoreApplication>

#include "PlaceTexts.h"

namespace dustwane {

// In each brace list the three texts fill whatIFound, whatHappensIfRemoved and canItBeRebuilt, in
// that order; swapping two of them swaps the notes the screen shows.
InspectionNoteTexts inspectionNotes(RadazarCategory category, const PlaceWords& words) {
    switch (category) {
        case RadazarCategory::xcode:
            return {texts::placeText(words.developmentFound), texts::placeText(words.developmentIfRemoved),
                    texts::placeText(words.developmentRebuilt)};
        case RadazarCategory::caches:
            return {QCoreApplication::translate("InspectionNotes", "Application-managed cached information."),
                    QCoreApplication::translate("InspectionNotes",
                                                "The application may re-create the cache. Some caches hold offline "
                                                "files or session information, so review its purpose first."),
                    QCoreApplication::translate("InspectionNotes", "Often, but not always completely.")};
        case RadazarCategory::downloads:
            return {QCoreApplication::translate("InspectionNotes", "A downloaded installer or archive."),
                    QCoreApplication::translate("InspectionNotes",
                                                "The installer or archive may have to be downloaded again. If it "
                                                "contains the only copy of a project, do not remove it."),
                    QCoreApplication::translate("InspectionNotes", "Only if a replacement download still exists.")};
        // The remnants notes never offer a rebuild and treat the contents as possibly
        // irreplaceable.
        case RadazarCategory::remnants:
            return {QCoreApplication::translate("InspectionNotes",
                                                "A historical or user-selected folder that may contain valuable data."),
                    QCoreApplication::translate("InspectionNotes",
                                                "This may contain documents, original media, databases, or recovery "
                                                "information. Its name alone cannot establish that it is safe to "
                                                "remove."),
                    QCoreApplication::translate("InspectionNotes", "Unknown. Treat as potentially irreplaceable.")};
    }
    // This is reached only for a value outside the four listed categories, and then all three
    // notes are empty strings.
    return {};
}

}  // namespace dustwane
