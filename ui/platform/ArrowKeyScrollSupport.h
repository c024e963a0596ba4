#pragma once
// Up and Down arrow keys scroll the main content by a fixed step without the
// content having focus; Page Up and Page Down by the visible height less one
// step, Home and End to either end. A zero-size item placed inside the
// scrolling content finds its enclosing Flickable; while it sits in a window,
// one application event filter watches key presses for that window.
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QKeyEvent;

namespace dustwane {

class ArrowKeyFilter;

// One per placed item: remembers the item weakly and owns the installed filter.
class ArrowKeyScrollCoordinator : public QObject {
    Q_OBJECT

public:
    static constexpr qreal step = 90;

    ArrowKeyScrollCoordinator();
    ~ArrowKeyScrollCoordinator() override;

    // Remembers `marker`; installs the filter unless one is installed already.
    void attach(QQuickItem* marker);
    // Removes the filter if installed, then forgets the marker.
    void detach();
    bool isInstalled() const { return monitor_ != nullptr; }

    // True when the key was used to scroll and must go no further.
    bool handleKey(QObject* receiver, const QKeyEvent& event);

    static QQuickItem* enclosingFlickable(QQuickItem* item);
    static bool isTextInput(QQuickItem* focusItem);
    static bool isInSheet(QQuickItem* focusItem);
    // Inside the content `scrolled`, a list that moves its own current row
    // with the arrow keys (the map's) holds the focus.
    static bool isKeyNavigatedList(QQuickItem* focusItem, const QQuickItem* scrolled);
    // New vertical position: clamped to the lower limit first, then to the
    // upper one, which is never below the lower, so short content stays at
    // its beginning.
    static qreal clampedPosition(qreal position, qreal lower, qreal upper);
    // How far a page key moves: the visible height less one arrow step, so
    // that the last lines of one page open the next; never less than a step.
    static qreal pageStep(qreal visibleHeight);

private:
    void removeMonitor();

    QPointer<QQuickItem> marker_;
    std::unique_ptr<ArrowKeyFilter> monitor_;
};

class ArrowKeyScrollSupport : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using Coordinator = ArrowKeyScrollCoordinator;

    explicit ArrowKeyScrollSupport(QQuickItem* parent = nullptr);
    ~ArrowKeyScrollSupport() override;

    Coordinator* coordinator() const { return coordinator_.get(); }

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    std::unique_ptr<Coordinator> coordinator_;
};

}  // namespace dustwane
