#pragma once
// The window's content: owns the two stores for the window's life, holds the
// screen state (mode, sheet and dialog flags, minimum size, order) and gives
// QML the values the standard screens derive from the store. The screens'
// view-models are its own, created with it over the stores and given to QML
// as typed, constant properties.
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "AboutInfo.h"
#include "CandidateListModel.h"
#include "ContentServices.h"
#include "DeepInspectionStore.h"
#include "DeepMap.h"
#include "DeepReport.h"
#include "DeepScreenState.h"
#include "LedgerView.h"
#include "PlatformWords.h"
#include "ScreenValues.h"
#include "StoreTypes.h"

namespace dustwane {

class ContentView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(dustwane::RadazarStore* store READ store CONSTANT)
    Q_PROPERTY(dustwane::DeepInspectionStore* deepStore READ deepStore CONSTANT)
    Q_PROPERTY(dustwane::CandidateListModel* candidates READ candidates CONSTANT)
    Q_PROPERTY(dustwane::LedgerView* ledger READ ledger CONSTANT)
    Q_PROPERTY(dustwane::PlatformWords* words READ words CONSTANT)
    Q_PROPERTY(dustwane::AboutInfo* about READ about CONSTANT)
    // The Deep Inspection screen's state and report, over the deep store.
    Q_PROPERTY(dustwane::DeepScreenState* deepScreen READ deepScreen CONSTANT)
    Q_PROPERTY(dustwane::DeepReport* deepReport READ deepReport CONSTANT)
    // The map of where the space went, over the last dive's tree.
    Q_PROPERTY(dustwane::DeepMap* deepMap READ deepMap CONSTANT)

    Q_PROPERTY(bool showingDeepInspection READ showingDeepInspection WRITE setShowingDeepInspection NOTIFY
                   showingDeepInspectionChanged)
    Q_PROPERTY(bool showConfirmation READ showConfirmation WRITE setShowConfirmation NOTIFY showConfirmationChanged)
    Q_PROPERTY(bool inspectionCleared READ inspectionCleared WRITE setInspectionCleared NOTIFY inspectionClearedChanged)
    Q_PROPERTY(bool showButlersNotebook READ showButlersNotebook WRITE setShowButlersNotebook NOTIFY
                   showButlersNotebookChanged)
    Q_PROPERTY(bool showAboutDustwane READ showAboutDustwane WRITE setShowAboutDustwane NOTIFY showAboutDustwaneChanged)
    // Raw values: the order's menu label, the size's byte threshold.
    Q_PROPERTY(QString resultOrder READ resultOrderText WRITE setResultOrderText NOTIFY resultOrderChanged)
    Q_PROPERTY(qint64 minimumSize READ minimumSizeBytes WRITE setMinimumSizeBytes NOTIFY minimumSizeChanged)
    Q_PROPERTY(int resultOrderIndex READ resultOrderIndex WRITE setResultOrderIndex NOTIFY resultOrderChanged)
    Q_PROPERTY(int minimumSizeIndex READ minimumSizeIndex WRITE setMinimumSizeIndex NOTIFY minimumSizeChanged)
    Q_PROPERTY(QStringList resultOrderLabels READ resultOrderLabels CONSTANT)
    Q_PROPERTY(QStringList minimumSizeLabels READ minimumSizeLabels CONSTANT)
    Q_PROPERTY(QStringList categoryTitles READ categoryTitles CONSTANT)
    Q_PROPERTY(QStringList categorySymbols READ categorySymbols CONSTANT)

    // Derived, recomputed on every read.
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY screenChanged)
    Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY screenChanged)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY screenChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY screenChanged)
    // Every approval, even one whose candidate is no longer listed (the
    // store's selectedCount counts only the listed ones).
    Q_PROPERTY(int approvalCount READ approvalCount NOTIFY screenChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY screenChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY screenChanged)
    Q_PROPERTY(int candidatesFoundCount READ candidatesFoundCount NOTIFY screenChanged)
    Q_PROPERTY(qint64 spaceToReviewBytes READ spaceToReviewBytes NOTIFY screenChanged)
    Q_PROPERTY(bool hasHiddenSelections READ hasHiddenSelections NOTIFY screenChanged)
    Q_PROPERTY(QString emptyStateMessage READ emptyStateMessage NOTIFY screenChanged)
    Q_PROPERTY(QString emptyStateTitle READ emptyStateTitle NOTIFY screenChanged)
    Q_PROPERTY(QString emptyStateSymbol READ emptyStateSymbol NOTIFY screenChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY screenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY screenChanged)
    // Rows are listed: no scan runs, or the places' candidates are in while
    // the build products are still searched.
    Q_PROPERTY(bool candidatesShown READ candidatesShown NOTIFY screenChanged)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY screenChanged)
    Q_PROPERTY(bool canClearInspection READ canClearInspection NOTIFY screenChanged)
    Q_PROPERTY(QStringList notices READ notices NOTIFY screenChanged)
    // The store's status and result lines, in the user's language.
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY storeLinesChanged)
    Q_PROPERTY(QString lastResult READ lastResult NOTIFY storeLinesChanged)
    // What went wrong when the file manager did not show an item; empty
    // while nothing did.
    Q_PROPERTY(QString revealFailure READ revealFailure NOTIFY revealFailureChanged)
    // Where "Save Report…" wrote the report, or why it could not.
    Q_PROPERTY(QString reportNote READ reportNote NOTIFY reportNoteChanged)

public:
    // The application passes the real desktop's services, tests their fakes.
    explicit ContentView(ContentServices services, QObject* parent = nullptr);
    ~ContentView() override;

    RadazarStore* store() const { return store_; }
    DeepInspectionStore* deepStore() const { return deepStore_; }
    CandidateListModel* candidates() const { return candidates_; }
    LedgerView* ledger() const { return ledger_; }
    PlatformWords* words() const { return words_; }
    AboutInfo* about() const { return about_; }
    DeepScreenState* deepScreen() const { return deepScreen_; }
    DeepReport* deepReport() const { return deepReport_; }
    DeepMap* deepMap() const { return deepMap_; }

    bool showingDeepInspection() const { return showingDeepInspection_; }
    void setShowingDeepInspection(bool value);
    bool showConfirmation() const { return showConfirmation_; }
    void setShowConfirmation(bool value);
    bool inspectionCleared() const { return inspectionCleared_; }
    void setInspectionCleared(bool value);
    bool showButlersNotebook() const { return showButlersNotebook_; }
    void setShowButlersNotebook(bool value);
    bool showAboutDustwane() const { return showAboutDustwane_; }
    void setShowAboutDustwane(bool value);

    ResultOrder resultOrder() const { return resultOrder_; }
    void setResultOrder(ResultOrder order);
    MinimumSize minimumSize() const { return minimumSize_; }
    void setMinimumSize(MinimumSize size);
    QString resultOrderText() const { return rawValue(resultOrder_); }
    void setResultOrderText(const QString& raw);
    qint64 minimumSizeBytes() const { return static_cast<qint64>(minimumSize_); }
    void setMinimumSizeBytes(qint64 raw);
    int resultOrderIndex() const;
    void setResultOrderIndex(int index);
    int minimumSizeIndex() const;
    void setMinimumSizeIndex(int index);
    QStringList resultOrderLabels() const;
    QStringList minimumSizeLabels() const;
    QStringList categoryTitles() const;
    QStringList categorySymbols() const;

    // The inputs of the derived values, taken from the store and the window now.
    ScreenInputs inputs() const;
    RadazarItemList filteredCandidates() const { return dustwane::filteredCandidates(inputs()); }
    RadazarItemList candidatesMeetingThreshold() const { return dustwane::candidatesMeetingThreshold(inputs()); }
    RadazarItemList sortedCandidates() const { return dustwane::sortedCandidates(inputs()); }

    int filterIndex() const;
    QString resultsTitle() const;
    bool hasItems() const;
    bool hasSelection() const;
    int approvalCount() const;
    qint64 selectedBytes() const;
    int shownCount() const;
    int candidatesFoundCount() const;
    qint64 spaceToReviewBytes() const;
    bool hasHiddenSelections() const;
    QString emptyStateMessage() const;
    QString emptyStateTitle() const;
    QString emptyStateSymbol() const;
    QString confirmationMessage() const;
    bool busy() const;
    bool candidatesShown() const;
    bool canApprove() const;
    bool canClearInspection() const;
    QStringList notices() const;
    QString statusLine() const;
    QString lastResult() const;

    // Window actions, one per click.
    Q_INVOKABLE void windowShown();
    Q_INVOKABLE void chooseCategory(int index);  // -1: The Whole Estate
    Q_INVOKABLE void enterDeepInspection();
    Q_INVOKABLE void openNotebook();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void inspectMyMac();
    Q_INVOKABLE void inspectAnotherFolder();
    Q_INVOKABLE void grantFolderAccess();
    Q_INVOKABLE void clearInspection();
    Q_INVOKABLE void clearSelections();
    Q_INVOKABLE void showAllCandidates();
    Q_INVOKABLE void toggleCandidate(const QByteArray& id);
    Q_INVOKABLE void askForCleanup();
    Q_INVOKABLE void confirmCleanup();
    Q_INVOKABLE void putBack(int movedIndex);
    Q_INVOKABLE void declineCleanup();
    Q_INVOKABLE void dismissNotices();
    Q_INVOKABLE void revealPath(const QByteArray& path);
    // Puts the path that could not be shown on the clipboard.
    Q_INVOKABLE void copyUnrevealedPath();
    Q_INVOKABLE void dismissRevealFailure();
    // "Save Report…" of the standard results and of the deep report.
    Q_INVOKABLE void saveStandardReport();
    Q_INVOKABLE void saveDeepReport();
    // The hand-over from the map: the Standard Inspection's chosen-folder
    // scan of `path` (its too-broad rule applies), shown at once.
    Q_INVOKABLE void inspectFolderFromMap(const QByteArray& path);

    QString revealFailure() const;
    const QString& reportNote() const { return reportNote_; }

signals:
    void showingDeepInspectionChanged();
    void showConfirmationChanged();
    void inspectionClearedChanged();
    void showButlersNotebookChanged();
    void showAboutDustwaneChanged();
    void resultOrderChanged();
    void minimumSizeChanged();
    void screenChanged();
    void storeLinesChanged();
    void revealFailureChanged();
    void reportNoteChanged();

private:
    void saveReport(const QByteArray& document, const char* command);
    void refresh(bool itemsReplaced = false);
    void setUnrevealedPath(std::optional<std::string> path);

    std::shared_ptr<Revealer> revealer_;
    std::shared_ptr<FolderChooser> chooser_;
    std::string profile_;
    DeepConfiguration deepConfiguration_;
    PlatformWords* words_;
    RadazarStore* store_;
    DeepInspectionStore* deepStore_;
    CandidateListModel* candidates_;
    LedgerView* ledger_;
    AboutInfo* about_;
    DeepScreenState* deepScreen_;
    DeepReport* deepReport_;
    DeepMap* deepMap_;
    bool showingDeepInspection_ = false;
    bool showConfirmation_ = false;
    bool inspectionCleared_ = false;
    bool showButlersNotebook_ = false;
    bool showAboutDustwane_ = false;
    ResultOrder resultOrder_ = ResultOrder::largestFirst;
    MinimumSize minimumSize_ = MinimumSize::oneMB;
    std::optional<std::string> unrevealedPath_;
    QString reportNote_;
};

}  // namespace dustwane
