#include "InspectionNotes.h"

#include "Formats.h"

namespace dustwane {

InspectionNoteTexts inspectionNotes(RadazarCategory category, const PlaceWords& words)
{
    switch (category) {
    case RadazarCategory::xcode:
        return {formats::text(words.developmentFound), formats::text(words.developmentIfRemoved),
                formats::text(words.developmentRebuilt)};
    case RadazarCategory::caches:
        return {QStringLiteral("Application-managed cached information."),
                QStringLiteral("The application may re-create the cache. Some caches hold offline files "
                               "or session information, so review its purpose first."),
                QStringLiteral("Often, but not always completely.")};
    case RadazarCategory::downloads:
        return {QStringLiteral("A downloaded installer or archive."),
                QStringLiteral("The installer or archive may have to be downloaded again. If it "
                               "contains the only copy of a project, do not remove it."),
                QStringLiteral("Only if a replacement download still exists.")};
    case RadazarCategory::remnants:
        return {QStringLiteral("A historical or user-selected folder that may contain valuable data."),
                QStringLiteral("This may contain documents, original media, databases, or recovery "
                               "information. Its name alone cannot establish that it is safe to remove."),
                QStringLiteral("Unknown. Treat as potentially irreplaceable.")};
    }
    return {};
}

}  // namespace dustwane
