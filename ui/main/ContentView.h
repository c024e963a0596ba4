#pragma once
// The window's content: builds the two stores over the platform's services
// and the view-models over the stores, and owns them all for the window's
// life. QML sees only the view-models, as typed, constant properties.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "AboutInfo.h"
#include "ContentServices.h"
#include "DeepInspectionStore.h"
#include "DeepMap.h"
#include "DeepReport.h"
#include "DeepScreenState.h"
#include "LedgerView.h"
#include "PlatformWords.h"
#include "ReportSaver.h"
#include "StandardScreenState.h"
#include "WindowState.h"

namespace dustwane {

class ContentView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application")
    Q_PROPERTY(dustwane::WindowState* windowState READ windowState CONSTANT)
    Q_PROPERTY(dustwane::StandardScreenState* screen READ screen CONSTANT)
    Q_PROPERTY(dustwane::LedgerView* ledger READ ledger CONSTANT)
    Q_PROPERTY(dustwane::PlatformWords* words READ words CONSTANT)
    Q_PROPERTY(dustwane::AboutInfo* about READ about CONSTANT)
    // The Deep Inspection screen's state and report, over the deep store.
    Q_PROPERTY(dustwane::DeepScreenState* deepScreen READ deepScreen CONSTANT)
    Q_PROPERTY(dustwane::DeepReport* deepReport READ deepReport CONSTANT)
    // The map of where the space went, over the last dive's tree.
    Q_PROPERTY(dustwane::DeepMap* deepMap READ deepMap CONSTANT)
    // "Save Report…" of both screens.
    Q_PROPERTY(dustwane::ReportSaver* reports READ reports CONSTANT)

public:
    // The application passes the real desktop's services, tests their fakes.
    explicit ContentView(ContentServices services, QObject* parent = nullptr);
    ~ContentView() override;

    RadazarStore* store() const { return store_; }
    DeepInspectionStore* deepStore() const { return deepStore_; }
    WindowState* windowState() const { return windowState_; }
    StandardScreenState* screen() const { return screen_; }
    LedgerView* ledger() const { return ledger_; }
    PlatformWords* words() const { return words_; }
    AboutInfo* about() const { return about_; }
    DeepScreenState* deepScreen() const { return deepScreen_; }
    DeepReport* deepReport() const { return deepReport_; }
    DeepMap* deepMap() const { return deepMap_; }
    ReportSaver* reports() const { return reports_; }

private:
    PlatformWords* words_;
    RadazarStore* store_;
    DeepInspectionStore* deepStore_;
    WindowState* windowState_;
    StandardScreenState* screen_;
    LedgerView* ledger_;
    AboutInfo* about_;
    DeepScreenState* deepScreen_;
    DeepReport* deepReport_;
    DeepMap* deepMap_;
    ReportSaver* reports_;
};

}  // namespace dustwane
