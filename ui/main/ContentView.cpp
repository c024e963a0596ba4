/*
 * Builds each store and view-model with the window as its QObject parent, so Qt deletes them all
 * with it.
 */
#include "ContentView.h"

namespace dustwane {

namespace {
// Takes the configuration by value and overwrites its places with the window's, so both
// inspections look at the same places.
DeepConfiguration withPlaces(DeepConfiguration deep, const Places& places) {
    deep.places = places;
    return deep;
}
}  // namespace

// Members are initialised in their declaration order, which this list follows. The stores and
// words therefore exist before the screen states and reports that take them as arguments. The
// shared folder chooser is copied into both the deep screen and the report saver.
ContentView::ContentView(ContentServices services, QObject* parent)
    : QObject(parent),
      words_(new PlatformWords(services.places.words, this)),
      store_(new RadazarStore(services.places, services.radazar, this)),
      deepStore_(new DeepInspectionStore(withPlaces(std::move(services.deep), services.places), this)),
      windowState_(new WindowState(std::move(services.revealer), this)),
      screen_(new StandardScreenState(store_, words_, windowState_, this)),
      ledger_(new LedgerView(store_, this)),
      about_(new AboutInfo(std::move(services.urlOpener), this)),
      deepScreen_(new DeepScreenState(deepStore_, {services.radazar.chooser, std::move(services.localDisks)}, this)),
      deepReport_(new DeepReport(deepStore_, words_, this)),
      deepMap_(new DeepMap(deepStore_, this)),
      reports_(new ReportSaver(store_, deepStore_, deepStore_->configuration(), services.radazar.chooser,
                               std::move(services.profile), this)) {}

ContentView::~ContentView() = default;

}  // namespace dustwane
