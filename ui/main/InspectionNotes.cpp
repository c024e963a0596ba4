#include "InspectionNotes.h"

namespace dustwane {

InspectionNoteTexts inspectionNotes(RadazarCategory category)
{
    switch (category) {
    case RadazarCategory::xcode:
        return {QStringLiteral("Generated Xcode build products, indexes, or compiler support data."),
                QStringLiteral("Xcode can usually regenerate this material, but future builds may take "
                               "longer. Recent build data deserves an extra look."),
                QStringLiteral("Generally yes \u2014 Xcode rebuilds generated data.")};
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
