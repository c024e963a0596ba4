// Arrow-key scrolling with real key events delivered to a window.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <memory>

#include "ArrowKeyScrollSupport.h"

// Imports the statically linked QML plugin, so the generated window can use ArrowKeyScrollSupport.
Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

namespace {

// A 300-high scrolling area over content of the given height, a key sink that
// counts the presses that reach it, and a text field.
QByteArray windowQml(int contentHeight) {
    // The height is spliced into two places, the Flickable's contentHeight and the teal rectangle,
    // so the scroll range is contentHeight − 300. For example, 1000 gives positions 0 to 700, and
    // 120 leaves only 0. The sink ignores Shift, Control, Alt and Meta themselves, so Control-Down
    // counts as one press rather than two. The sink also holds focus when the window opens.
    return QByteArray(R"(
import QtQuick
import QtQuick.Controls
import Dustwane

Window {
    width: 400
    height: 400
    visible: true
    Flickable {
        objectName: "flickable"
        width: 400
        height: 300
        contentHeight: )") +
           QByteArray::number(contentHeight) + R"(
        clip: true
        Column {
            ArrowKeyScrollSupport { objectName: "support" }
            Rectangle { width: 400; height: )" +
           QByteArray::number(contentHeight) + R"(; color: "teal" }
        }
    }
    Item {
        objectName: "sink"
        property int seen: 0
        focus: true
        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Shift && event.key !== Qt.Key_Control
                    && event.key !== Qt.Key_Alt && event.key !== Qt.Key_Meta)
                seen++
        }
    }
    TextField { objectName: "field"; y: 320; width: 200 }
    ComboBox { objectName: "combo"; editable: true; y: 360; model: ["one", "two"] }
    Popup { objectName: "sheet"; modal: true; focus: true; width: 100; height: 100 }
}
)";
}

}  // namespace

// Every test builds a fresh window through show(), and cleanup() destroys it after each test. The
// raw item pointers point into that window and are valid only in between.
class ArrowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void downAndUpScrollByNinetyAndClamp();
    void shortContentStaysAtItsBeginning();
    void pageKeysHomeAndEnd_data();
    void pageKeysHomeAndEnd();
    void passesThrough_data();
    void passesThrough();
    void anotherActiveWindowIsLeftAlone();
    void aSheetInFrontKeepsTheContentStill();
    void oneFilterPerInstance();
    void leavingTheWindowRemovesTheFilter();

private:
    void show(int contentHeight);
    // The Flickable's contentY, which is the scroll position every check reads.
    qreal position() const { return flickable_->property("contentY").toReal(); }
    // How many non-modifier presses reached the sink instead of being taken by the filter.
    int seen() const { return sink_->property("seen").toInt(); }

    // A new engine for each window, reset after the window in cleanup().
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* flickable_ = nullptr;
    QQuickItem* sink_ = nullptr;
    ArrowKeyScrollSupport* support_ = nullptr;
};

// Loaded from data under a file URL, which gives the component a base URL. On failure, the message
// shown is the component's error string.
void ArrowKeysTest::show(int contentHeight) {
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(engine_.get());
    component.setData(windowQml(contentHeight), QUrl(QStringLiteral("file:///arrow-keys/Window.qml")));
    window_.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(window_, qPrintable(component.errorString()));
    // The filter is expected to act only in the active window, as anotherActiveWindowIsLeftAlone
    // checks, so each test waits until this window is active.
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    flickable_ = window_->findChild<QQuickItem*>("flickable");
    sink_ = window_->findChild<QQuickItem*>("sink");
    support_ = window_->findChild<ArrowKeyScrollSupport*>("support");
    QVERIFY(flickable_ && sink_ && support_);
    // The support item takes no room: zero width and zero height inside the Column.
    QCOMPARE(support_->width(), 0);
    QCOMPARE(support_->height(), 0);
    // Placing the item in a window has installed the filter through its coordinator.
    QVERIFY(support_->coordinator()->isInstalled());
}

void ArrowKeysTest::cleanup() {
    // Tracks the item without owning it, so the check below sees the pointer become null when the
    // window deletes the item.
    QPointer<ArrowKeyScrollSupport> support = support_;
    // The window goes first, then the engine that created it.
    window_.reset();
    engine_.reset();
    // Destroying the item removed its filter with its coordinator.
    QVERIFY(!support);
}

// Shift leaves the step at 90. From 90, ten Downs would reach 990 but stop at 700, and from 700
// nine Ups would reach −110 but stop at 0. seen() staying 0 shows that every press was taken, even
// at an end.
void ArrowKeysTest::downAndUpScrollByNinetyAndClamp() {
    show(1000);  // positions 0 … 700
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 90);
    QTest::keyClick(window_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(position(), 180);
    QTest::keyClick(window_.get(), Qt::Key_Up);
    QCOMPARE(position(), 90);
    for (int i = 0; i < 10; ++i) QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 700);
    // At either end the key is still taken.
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 700);
    for (int i = 0; i < 9; ++i) QTest::keyClick(window_.get(), Qt::Key_Up);
    QCOMPARE(position(), 0);
    QTest::keyClick(window_.get(), Qt::Key_Up);
    QCOMPARE(position(), 0);
    QCOMPARE(seen(), 0);
    // Arrow keys carry the keypad flag on some keyboards; it does not matter.
    QTest::keyClick(window_.get(), Qt::Key_Down, Qt::KeypadModifier);
    QCOMPARE(position(), 90);
}

void ArrowKeysTest::shortContentStaysAtItsBeginning() {
    // 120 of content in a 300-high area leaves nothing to scroll, so the only position is 0.
    show(120);
    flickable_->setProperty("contentY", 40);  // e.g. left over from a longer page
    // From the out-of-range 40, Down settles at 0 rather than 130, because the result is always
    // kept within the range.
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 0);
    QTest::keyClick(window_.get(), Qt::Key_Up);
    QCOMPARE(position(), 0);
    QCOMPARE(seen(), 0);
}

// Rows traced: Page Down from 100 gives 310, and from 600 it would give 810 but stops at 700. Page
// Up from 400 gives 190, and from 100 it would give −110 but stops at 0. Home and End go to 0 and
// 700. With 120 of content, every key ends at 0.
void ArrowKeysTest::pageKeysHomeAndEnd_data() {
    // Positions 0 … 700 in a 300-high area: a page is 300 − 90 = 210.
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<qreal>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<qreal>("expected");
    QTest::addRow("Page Down") << 1000 << qreal(100) << int(Qt::Key_PageDown) << qreal(310);
    QTest::addRow("Page Down near the end") << 1000 << qreal(600) << int(Qt::Key_PageDown) << qreal(700);
    QTest::addRow("Page Up") << 1000 << qreal(400) << int(Qt::Key_PageUp) << qreal(190);
    QTest::addRow("Page Up near the top") << 1000 << qreal(100) << int(Qt::Key_PageUp) << qreal(0);
    QTest::addRow("Home") << 1000 << qreal(530) << int(Qt::Key_Home) << qreal(0);
    QTest::addRow("End") << 1000 << qreal(30) << int(Qt::Key_End) << qreal(700);
    QTest::addRow("End of short content") << 120 << qreal(40) << int(Qt::Key_End) << qreal(0);
    QTest::addRow("Page Down in short content") << 120 << qreal(0) << int(Qt::Key_PageDown) << qreal(0);
}

void ArrowKeysTest::pageKeysHomeAndEnd() {
    QFETCH(int, contentHeight);
    QFETCH(qreal, start);
    QFETCH(int, key);
    QFETCH(qreal, expected);
    show(contentHeight);
    flickable_->setProperty("contentY", start);
    // The column holds the key as an int, so it is cast back to Qt::Key here.
    QTest::keyClick(window_.get(), Qt::Key(key));
    QCOMPARE(position(), expected);
    // Taken here, like the arrow keys; Shift does not matter.
    QCOMPARE(seen(), 0);
    // Only seen() is checked after the Shift press, not the position it leaves.
    QTest::keyClick(window_.get(), Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(seen(), 0);
}

// These are keys the support must leave alone: Control, Alt or Meta with or without Shift, Left,
// and scrolling keys typed into the text field or the editable combo box. The focus column names,
// by objectName, the item to focus.
void ArrowKeysTest::passesThrough_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addRow("Control-Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier) << "sink";
    QTest::addRow("Alt-Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier) << "sink";
    QTest::addRow("Meta-Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::MetaModifier) << "sink";
    QTest::addRow("Shift-Control-Down") << int(Qt::Key_Down)
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << "sink";
    QTest::addRow("Control-Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier) << "sink";
    QTest::addRow("Control-End") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << "sink";
    QTest::addRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << "sink";
    QTest::addRow("Down in a text field") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << "field";
    QTest::addRow("Up in an editable combo box") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "combo";
    QTest::addRow("Home in a text field") << int(Qt::Key_Home) << Qt::KeyboardModifiers() << "field";
    QTest::addRow("Page Up in an editable combo box") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << "combo";
}

void ArrowKeysTest::passesThrough() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focus);
    show(1000);
    // Starts at 180 so that a scroll in either direction would show.
    flickable_->setProperty("contentY", 180);
    auto* target = window_->findChild<QQuickItem*>(focus);
    QVERIFY(target);
    target->forceActiveFocus();
    // Makes sure focus really moved before the key is sent.
    QVERIFY(window_->activeFocusItem());
    QTest::keyClick(window_.get(), Qt::Key(key), modifiers);
    QCOMPARE(position(), 180);
    // Only the sink counts presses. For the field and the combo box, the unchanged position is the
    // whole check.
    if (focus == "sink") QCOMPARE(seen(), 1);  // delivered as usual
}

void ArrowKeysTest::anotherActiveWindowIsLeftAlone() {
    // The other window takes activation, so this one is inactive when both windows receive Down.
    show(1000);
    QQuickWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window_->isActive());
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QTest::keyClick(&other, Qt::Key_Down);
    // Neither press moves the content: not the one sent to the inactive window, and not the one
    // sent to the other window.
    QCOMPARE(position(), 0);
}

void ArrowKeysTest::aSheetInFrontKeepsTheContentStill() {
    show(1000);
    auto* sheet = window_->findChild<QObject*>("sheet");
    QVERIFY(sheet);
    // With the modal popup open in front, Down must leave the content at 0.
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 0);
    QMetaObject::invokeMethod(sheet, "close");
    QTRY_VERIFY(!sheet->property("visible").toBool());
    // Focus goes back to the sink after the sheet closes, and the next Down must then scroll by 90
    // again.
    sink_->forceActiveFocus();
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 90);
}

void ArrowKeysTest::oneFilterPerInstance() {
    show(1000);
    // The item attached itself during show(), so the two extra attach calls must not add filters.
    auto* coordinator = support_->coordinator();
    coordinator->attach(support_);
    coordinator->attach(support_);
    QVERIFY(coordinator->isInstalled());
    // Were a second filter installed, one press would scroll twice.
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 90);

    // After detaching, the press goes to the sink instead: seen() becomes 1 and the position stays
    // at 90.
    coordinator->detach();
    QVERIFY(!coordinator->isInstalled());
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 90);
    QCOMPARE(seen(), 1);
    coordinator->detach();  // a second detach is harmless
    // Reattached after a second detach that has no effect, so one press moves from 90 to 180.
    coordinator->attach(support_);
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 180);  // one step: exactly one filter again
}

void ArrowKeysTest::leavingTheWindowRemovesTheFilter() {
    show(1000);
    QQuickItem* content = support_->parentItem();
    // Unparenting takes the item out of the window, and that removes its filter.
    support_->setParentItem(nullptr);
    QVERIFY(!support_->coordinator()->isInstalled());
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 0);
    // Placed again: exactly one new filter.
    support_->setParentItem(content);
    QVERIFY(support_->coordinator()->isInstalled());
    QTest::keyClick(window_.get(), Qt::Key_Down);
    QCOMPARE(position(), 90);
}

// Creates the application and runs the slots in order, calling cleanup() after each one.
QTEST_MAIN(ArrowKeysTest)
#include "tst_arrow_keys.moc"
