#pragma once
// What the Standard Inspection screen shows and does, over the standard
// store: the window's order and minimum size, the confirmation dialog's
// flag, the candidate rows and the values derived from the store at each
// change. The screen binds to these and never to the store.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "CandidateListModel.h"
#include "PlatformWords.h"
#include "RadazarStore.h"
#include "ScreenValues.h"
#include "StoreTypes.h"
#include "WindowState.h"

namespace dustwane {

class StandardScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(dustwane::CandidateListModel* candidates READ candidates CONSTANT)

    Q_PROPERTY(bool showConfirmation READ showConfirmation WRITE setShowConfirmation NOTIFY showConfirmationChanged)
    Q_PROPERTY(int resultOrderIndex READ resultOrderIndex WRITE setResultOrderIndex NOTIFY resultOrderChanged)
    Q_PROPERTY(int minimumSizeIndex READ minimumSizeIndex WRITE setMinimumSizeIndex NOTIFY minimumSizeChanged)
    Q_PROPERTY(QStringList resultOrderLabels READ resultOrderLabels CONSTANT)
    Q_PROPERTY(QStringList minimumSizeLabels READ minimumSizeLabels CONSTANT)
    Q_PROPERTY(QStringList categoryTitles READ categoryTitles CONSTANT)
    Q_PROPERTY(QStringList categorySymbols READ categorySymbols CONSTANT)

    // Derived, recomputed on every read.
    Q_PROPERTY(bool scanning READ scanning NOTIFY screenChanged)
    Q_PROPERTY(bool searchingProducts READ searchingProducts NOTIFY screenChanged)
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

public:
    // Choosing a tab brings this screen to the front of `window`.
    StandardScreenState(RadazarStore* store, const PlatformWords* words, WindowState* window,
                        QObject* parent = nullptr);

    CandidateListModel* candidates() const { return candidates_; }

    bool showConfirmation() const { return showConfirmation_; }
    void setShowConfirmation(bool value);
    bool inspectionCleared() const { return inspectionCleared_; }
    void setInspectionCleared(bool value);

    ResultOrder resultOrder() const { return resultOrder_; }
    void setResultOrder(ResultOrder order);
    MinimumSize minimumSize() const { return minimumSize_; }
    void setMinimumSize(MinimumSize size);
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

    bool scanning() const { return store_->scanning(); }
    bool searchingProducts() const { return store_->searchingProducts(); }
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

    // The screen's actions, one per click.
    Q_INVOKABLE void windowShown();
    Q_INVOKABLE void chooseCategory(int index);  // -1: The Whole Estate
    Q_INVOKABLE void inspectMyMac();
    Q_INVOKABLE void inspectAnotherFolder();
    Q_INVOKABLE void grantFolderAccess();
    // The hand-over from the deep report's map: the chosen-folder scan of
    // `path` (its too-broad rule applies), shown at once.
    Q_INVOKABLE void inspectFolderFromMap(const QByteArray& path);
    Q_INVOKABLE void clearInspection();
    Q_INVOKABLE void clearSelections();
    Q_INVOKABLE void showAllCandidates();
    Q_INVOKABLE void toggleCandidate(const QByteArray& id);
    Q_INVOKABLE void askForCleanup();
    Q_INVOKABLE void confirmCleanup();
    Q_INVOKABLE void putBack(int movedIndex);
    Q_INVOKABLE void declineCleanup();
    Q_INVOKABLE void dismissNotices();

signals:
    void showConfirmationChanged();
    void inspectionClearedChanged();
    void resultOrderChanged();
    void minimumSizeChanged();
    void screenChanged();
    void storeLinesChanged();

private:
    void refresh(bool itemsReplaced = false);

    RadazarStore* store_;
    const PlatformWords* words_;
    QPointer<WindowState> window_;
    CandidateListModel* candidates_;
    bool showConfirmation_ = false;
    bool inspectionCleared_ = false;
    ResultOrder resultOrder_ = ResultOrder::largestFirst;
    MinimumSize minimumSize_ = MinimumSize::oneMB;
};

}  // namespace dustwane
