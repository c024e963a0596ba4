#include "ReportSaver.h"

#include <QTimer>

#include "HomeFolder.h"
#include "ReportSaving.h"

namespace dustwane {

ReportSaver::ReportSaver(const RadazarStore* store, const DeepInspectionStore* deepStore,
                         DeepConfiguration deepConfiguration, std::shared_ptr<FolderChooser> chooser,
                         std::string profile, QObject* parent)
    : QObject(parent),
      store_(store),
      deepStore_(deepStore),
      deepConfiguration_(std::move(deepConfiguration)),
      chooser_(std::move(chooser)),
      profile_(std::move(profile)) {}

void ReportSaver::saveStandardReport() { save(reportsaving::standardReport(*store_, profile_), "inspect"); }

void ReportSaver::saveDeepReport() {
    save(reportsaving::deepReport(*deepStore_, deepConfiguration_, profile_), "dive");
}

// The document is made at the click, of what is shown then; the chooser
// runs its own modal loop once the click has been handled.
void ReportSaver::save(const QByteArray& document, const char* command) {
    if (!chooser_) return;
    QTimer::singleShot(0, this, [this, document, name = reportsaving::suggestedName(command)] {
        const QString note = reportsaving::save(*chooser_, document, userHomeFolder(), name);
        if (note.isEmpty() || note == note_) return;
        note_ = note;
        emit noteChanged();
    });
}

}  // namespace dustwane
