/*
 * Gives a window's texts what a screen reader needs. itemChange hands the item's window to watch.
 * After each swapped frame, at most one exposeTexts pass is queued, which walks every item from
 * the topmost root and hands texts not yet marked to expose. expose sets the role and attaches a
 * TextNameRelay, which copies the text into the accessible name whenever it changes.
 */
#include "SpokenTexts.h"

#include <QAccessible>
#include <QFont>
#include <QMetaMethod>
#include <QMetaType>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqml.h>

#include "AccessibleAttached.h"

namespace dustwane {
namespace {

// A dynamic property set on every text expose has looked at, whether kept or skipped, so later
// passes pass it by.
const char* const exposedMark = "dustwaneSpoken";

bool isText(const QQuickItem* item) { return item->inherits("QQuickText") || item->inherits("QQuickTextEdit"); }

// A control's own label: the control is named by it already.
bool labelsAControl(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickAbstractButton") || up->inherits("QQuickComboBox") ||
            up->inherits("dustwane::DisclosureHeader"))
            return true;
        // Past a popup or a scrolling view, an enclosing control no longer owns the text as its
        // label.
        if (up->inherits("QQuickPopupItem") || up->inherits("QQuickFlickable")) return false;
    }
    return false;
}

}  // namespace

// Keeps an exposed text's name its text.
class TextNameRelay : public QObject {
    Q_OBJECT
public:
    // Parented to the attached object, so the relay goes when it goes; text_ is a QPointer, so
    // update does nothing once the text is destroyed.
    TextNameRelay(QQuickItem* text, QObject* accessible) : QObject(accessible), text_(text), accessible_(accessible) {}

public slots:
    void update() {
        if (text_) accessible_->setProperty("name", text_->property("text").toString());
    }

private:
    QPointer<QQuickItem> text_;
    QObject* accessible_;
};

SpokenTexts::SpokenTexts(QQuickItem* parent) : QQuickItem(parent) { setSize({0, 0}); }

void SpokenTexts::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) watch(data.window);
}

void SpokenTexts::watch(QQuickWindow* window) {
    if (window_ == window) return;
    disconnect(frames_);
    window_ = window;
    if (!window) return;
    // Rows and sheets are made as they are needed: look again after each
    // frame, once at a time, on the window's own thread.
    frames_ = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Several frames swapped before the timer fires make one pass, not several.
            if (pending_) return;
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                exposeTexts();
            });
        },
        Qt::QueuedConnection);
}

void SpokenTexts::exposeTexts() {
    if (!window_) return;
    QQuickItem* root = window_->contentItem();
    while (root->parentItem()) root = root->parentItem();  // the popups' overlay too
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (isText(item) && !item->property(exposedMark).toBool()) expose(item);
        pending << item->childItems();
    }
}

void SpokenTexts::expose(QQuickItem* text) {
    // Marked before any check, so a skipped text is not asked again on later passes.
    text->setProperty(exposedMark, true);
    if (accessibleAttached(text, false) || labelsAControl(text)) return;
    QObject* accessible = accessibleAttached(text, true);
    if (!accessible) return;
    const QFont font = text->property("font").value<QFont>();
    // Bold at 20 px is a heading; bold at 14 px, or regular at 24 px, is static text.
    const bool heading = font.bold() && font.pixelSize() >= 18;
    accessible->setProperty("role", QVariant::fromValue(heading ? QAccessible::Heading : QAccessible::StaticText));
    auto* relay = new TextNameRelay(text, accessible);
    relay->update();
    const QMetaObject* type = text->metaObject();
    int signal = type->indexOfSignal("textChanged(QString)");       // Text's
    if (signal < 0) signal = type->indexOfSignal("textChanged()");  // TextEdit's
    // With neither signal the index is -1 and the method is invalid, so the name stays the text it
    // has now.
    const QMetaMethod changed = type->method(signal);
    if (changed.isValid())
        connect(text, changed, relay, relay->metaObject()->method(relay->metaObject()->indexOfSlot("update()")));
}

}  // namespace dustwane

#include "SpokenTexts.moc"
