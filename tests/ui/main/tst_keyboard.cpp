// The window by keyboard alone, and as a screen reader hears it: Tab reaches
// every action and shows where it is, Space and Enter act, Escape closes the
// dialog and the sheets; every control has a name and a role.
#include <QAccessible>
#include <QtTest>

#include "DeveloperHome.h"
#include "UiFixture.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {

// The focused control's name for the checks: its objectName (for a section
// header, that of its section), its text, or the name of the nearest named
// item around it.
QString nameOf(QQuickItem* item) {
    if (!item) return QString();
    if (item->objectName() == QLatin1String("disclosureToggle")) return item->parentItem()->parentItem()->objectName();
    if (!item->objectName().isEmpty()) return item->objectName();
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) return text;
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (!up->objectName().isEmpty()) return up->objectName();
    return QString();
}

// The Linux profile over a developer's home big enough for candidate rows;
// the deep inspection walks that home.
struct KeyboardWindow {
    fixture::DeveloperHome home{false, 40};
    Fakes fakes;
    ContentView view;
    WindowDriver driver;

    static ContentServices servicesFor(const Fakes& fakes, const fixture::DeveloperHome& home) {
        ContentServices services = fakes.services(linuxPlaces(PlaceEnvironment::current()));
        services.deep.areas = {home.real()};
        return services;
    }

    KeyboardWindow() : view(servicesFor(fakes, home)), driver(&view) {}

    bool ready() {
        if (!driver.window) return false;
        driver.window->requestActivate();
        return QTest::qWaitForWindowActive(driver.window) && waitIdle(view);
    }

    QQuickItem* focused() const { return driver.window->activeFocusItem(); }

    // A key, then the window at rest with what it did laid out.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(driver.window, key, modifiers);
        QVERIFY(driver.waitForRest());
    }

    // Tabs forward until the focused control is named `name`; false when a
    // whole round of the window passes without it.
    bool tabTo(const QString& name, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (nameOf(focused()) == name) return true;
            press(Qt::Key_Tab);
        }
        return false;
    }

    // The first row approved, its notes open.
    void approveFirstRowWithNotesOpen() {
        CandidateListModel* rows = view.screen()->candidates();
        rows->setExpanded(0, true);
        view.screen()->toggleCandidate(rows->data(rows->index(0), int(CandidateRow::Role::itemId)).toByteArray());
    }

    QObject* popup(const char* name) const { return driver.window->findChild<QObject*>(QLatin1String(name)); }
};

// What is wrong with how the focused control shows its focus, or nothing:
// exactly one focus ring shows, it surrounds the control inside the window,
// and the grabbed window has the ring's colour along its top edge, so it is
// neither hidden nor scrolled away.
QString focusFault(const KeyboardWindow& w) {
    QQuickItem* focused = w.focused();
    if (!focused) return QStringLiteral("nothing has the focus");
    const QString name = nameOf(focused);
    if (!focused->property("visualFocus").toBool()) return name + QStringLiteral(": no visual focus");
    QQuickItem* ring = nullptr;
    for (QQuickItem* candidate : w.driver.items(QStringLiteral("focusRing"))) {
        if (!candidate->isVisible()) continue;
        if (ring)
            return QStringLiteral("two focus rings at %1: in %2 and in %3")
                .arg(name, nameOf(ring->parentItem()), nameOf(candidate->parentItem()));
        ring = candidate;
    }
    if (!ring) return QStringLiteral("no focus ring at ") + name;
    const QRectF ringArea = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const QRectF controlArea = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
    if (!ringArea.contains(controlArea)) return name + QStringLiteral(": the ring does not surround the control");
    if (!QRectF(QPointF(0, 0), w.driver.window->size()).contains(ringArea))
        return QStringLiteral("%1: ring at %2,%3 %4×%5 outside the window")
            .arg(name)
            .arg(ringArea.x())
            .arg(ringArea.y())
            .arg(ringArea.width())
            .arg(ringArea.height());

    const QImage shot = w.driver.window->grabWindow();
    const qreal ratio = shot.devicePixelRatio();
    const auto* pen = ring->property("border").value<QObject*>();
    const QColor expected = pen->property("color").value<QColor>();
    const QPoint onTheEdge((ringArea.center().x()) * ratio, (ringArea.top() + 1) * ratio);
    const QColor drawn = shot.pixelColor(onTheEdge);
    const auto near = [](int a, int b) { return qAbs(a - b) <= 24; };
    if (!near(drawn.red(), expected.red()) || !near(drawn.green(), expected.green()) ||
        !near(drawn.blue(), expected.blue()))
        return QStringLiteral("%1: %2 drawn where the ring is %3").arg(name, drawn.name(), expected.name());
    return QString();
}

// The focus shows once the window has settled (a sheet's layout, a list
// scrolled to the control): a busy machine may take many frames.
void verifyFocusIsShown(const KeyboardWindow& w) {
    QString fault;
    if (QTest::qWaitFor([&] { return atRest(w.driver.window) && (fault = focusFault(w)).isEmpty(); }, restTimeoutMs))
        return;
    QFAIL(qPrintable(fault.isEmpty() ? QStringLiteral("the window never came to rest") : fault));
}

// Tabs once round the window (back to where it started), checking each stop,
// and returns the names of the controls reached.
QSet<QString> walkRound(KeyboardWindow& w) {
    QSet<QString> reached;
    QQuickItem* start = w.focused();
    for (int step = 0; step < 300; ++step) {
        w.press(Qt::Key_Tab);
        verifyFocusIsShown(w);
        if (QTest::currentTestFailed()) return reached;
        reached << nameOf(w.focused());
        if (w.focused() == start) return reached;
    }
    QTest::qFail("Tab never came round", __FILE__, __LINE__);
    return reached;
}

bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::ComboBox:
        case QAccessible::PageTab:
        case QAccessible::Link:
        case QAccessible::RadioButton:
        case QAccessible::ListItem:
            return true;
        default:
            return false;
    }
}

// Every interface below `root`, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& into) {
    if (!root || !root->isValid()) return;
    into << root;
    for (int i = 0; i < root->childCount(); ++i) collect(root->child(i), into);
}

QList<QAccessibleInterface*> accessibleTree(const KeyboardWindow& w) {
    QList<QAccessibleInterface*> all;
    collect(QAccessible::queryAccessibleInterface(w.driver.window), all);
    return all;
}

// The controls a screen reader finds that have no name.
QStringList unnamedControls(const KeyboardWindow& w) {
    QStringList unnamed;
    for (QAccessibleInterface* node : accessibleTree(w)) {
        if (!isControl(node->role()) || node->state().invisible) continue;
        if (node->text(QAccessible::Name).trimmed().isEmpty()) {
            auto* item = qobject_cast<QQuickItem*>(node->object());
            unnamed << QStringLiteral("%1 (role %2)").arg(nameOf(item)).arg(int(node->role()));
        }
    }
    return unnamed;
}

// What a screen reader misses on the screen shown: a visible text heard
// neither as itself nor in the name of what holds it, an unnamed window,
// dialog or focusable object, two buttons of one name, a section's header
// not heard as expanded or collapsed (or heard as checked).
QStringList hearingFaults(const KeyboardWindow& w) {
    QStringList faults;
    const QList<QAccessibleInterface*> tree = accessibleTree(w);
    QHash<QObject*, QAccessibleInterface*> byObject;
    for (QAccessibleInterface* node : tree)
        if (node->object()) byObject.insert(node->object(), node);
    if (QAccessible::queryAccessibleInterface(w.driver.window)->text(QAccessible::Name).isEmpty())
        faults << QStringLiteral("the window has no name");
    QHash<QString, int> buttons;
    for (QAccessibleInterface* node : tree) {
        if (node->state().invisible) continue;
        const QString name = node->text(QAccessible::Name).trimmed();
        if (name.isEmpty() && (node->role() == QAccessible::Dialog || node->state().focusable))
            faults << QStringLiteral("unnamed %1 (role %2)")
                          .arg(nameOf(qobject_cast<QQuickItem*>(node->object())))
                          .arg(int(node->role()));
        if (node->role() == QAccessible::Button && !name.isEmpty()) ++buttons[name];
        if (node->object() && node->object()->inherits("dustwane::DisclosureHeader") &&
            (!node->state().expandable || node->state().checkable || node->state().checked ||
             node->state().expanded != node->object()->property("expanded").toBool() ||
             node->state().collapsed == node->state().expanded))
            faults << QStringLiteral("the header “%1” is not heard as expanded or collapsed").arg(name);
    }
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        if (it.value() > 1 && it.key().contains(QStringLiteral("File Manager")))
            faults << QStringLiteral("%1 buttons named “%2”").arg(it.value()).arg(it.key());

    QQuickItem* root = w.driver.window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (!item->isVisible() || item->opacity() == 0) continue;
        pending << item->childItems();
        if (item->activeFocusOnTab() && item->isEnabled() && !byObject.contains(item))
            faults << QStringLiteral("%1 reached by Tab but not in the tree").arg(nameOf(item));
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextEdit")) continue;
        const QString text = item->property("text").toString().trimmed();
        // Drawn marks (›, ▶) say nothing a control's state does not.
        static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}]"));
        if (!text.contains(words)) continue;
        bool heard = false;
        for (QQuickItem* up = item; up && !heard; up = up->parentItem())
            if (QAccessibleInterface* node = byObject.value(up))
                for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                    heard = heard || node->text(kind).contains(text, Qt::CaseInsensitive);
        if (!heard) faults << QStringLiteral("not heard: “%1”").arg(text.left(60));
    }
    return faults;
}

void verifyEverythingIsHeard(const KeyboardWindow& w) {
    QStringList faults;
    if (QTest::qWaitFor([&] { return atRest(w.driver.window) && (faults = hearingFaults(w)).isEmpty(); },
                        restTimeoutMs))
        return;
    QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // As when a screen reader runs: items expose their names and roles.
        QAccessible::setActive(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Tab alone: the sidebar, the controls, the rows, the footer and the
    // approve bar, each drawn with its focus; Space approves a row, Enter
    // asks for the cleanup, Escape declines, Enter moves to the Trash, and
    // the ledger's Put Back is reached in turn.
    void standardScreenByTabAlone() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("notebookPortraitButton"));
        verifyFocusIsShown(w);

        // Space and Enter on a row approve and withdraw; the row says so.
        QVERIFY(w.tabTo(QStringLiteral("candidateCheckbox")));
        const QString name = w.focused()->parentItem()->parentItem()->property("name").toString();
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(w.focused());
        QVERIFY(row);
        QVERIFY(row->text(QAccessible::Name).startsWith(name + QStringLiteral(", ")));
        QVERIFY(row->text(QAccessible::Name).endsWith(QStringLiteral(", not approved")));
        w.press(Qt::Key_Return);
        QTRY_COMPARE(w.view.store()->selectedCount(), 1);
        QVERIFY(row->text(QAccessible::Name).endsWith(QStringLiteral(", approved")));
        QVERIFY(row->state().checked);
        w.press(Qt::Key_Space);
        QTRY_COMPARE(w.view.store()->selectedCount(), 0);
        w.press(Qt::Key_Space);
        QTRY_COMPARE(w.view.store()->selectedCount(), 1);
        // The notes open from the keyboard too.
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("notesDisclosure"));
        QAccessibleInterface* notes = QAccessible::queryAccessibleInterface(w.focused());
        QVERIFY(notes->state().expandable && notes->state().collapsed && !notes->state().expanded);
        QVERIFY(notes->state().focused && !notes->state().checked);
        w.press(Qt::Key_Space);
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("notesBody")));
        QTRY_VERIFY(notes->state().expanded && !notes->state().collapsed);
        verifyFocusIsShown(w);

        const QSet<QString> reached = walkRound(w);
        for (const char* action : {"notebookPortraitButton", "categoryTab-all", "categoryTab-0",
                                   "categoryTab-1",          "categoryTab-2",   "categoryTab-3",
                                   "deepEntryCard",          "aboutButton",     "inspectMyMacButton",
                                   "inspectFolderButton",    "minimumSizeMenu", "tileSpaceToReview",
                                   "clearInspectionButton",  "sortMenu",        "clearSelectionsButton",
                                   "candidateCheckbox",      "notesDisclosure", "showInFinderButton",
                                   "backToTopButton",        "approveButton"})
            QVERIFY2(reached.contains(QLatin1String(action)), action);

        // Shift-Tab goes back the same way.
        QVERIFY(w.tabTo(QStringLiteral("approveButton")));
        w.press(Qt::Key_Backtab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("backToTopButton"));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Tab);

        // Enter asks; the dialog starts on the answer that changes nothing;
        // Escape declines and the keyboard is back on the button.
        QObject* dialog = w.popup("confirmationDialog");
        w.press(Qt::Key_Return);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(nameOf(w.focused()), QStringLiteral("declineButton"));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("confirmMoveButton"));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(w.home.trashed().empty());
        QCOMPARE(nameOf(w.focused()), QStringLiteral("approveButton"));
        verifyFocusIsShown(w);

        // Enter, Tab, Enter: the approved item goes to the Trash.
        w.press(Qt::Key_Return);
        QTRY_VERIFY(dialog->property("opened").toBool());
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.home.trashed().size() == 1, 15000);
        QVERIFY(waitIdle(w.view));
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("ledger")));
        QVERIFY(w.tabTo(QStringLiteral("ledgerPutBackButton")));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.home.trashed().empty(), 15000);
    }

    // The drop-downs change by Up and Down, open or closed, and the page
    // stays where it is.
    void dropDownsFollowArrowKeys_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QByteArray>("property");
        QTest::addRow("minimum size") << "minimumSizeMenu" << QByteArray("minimumSizeIndex");
        QTest::addRow("sort") << "sortMenu" << QByteArray("resultOrderIndex");
    }
    void dropDownsFollowArrowKeys() {
        QFETCH(QString, menu);
        QFETCH(QByteArray, property);
        KeyboardWindow w;
        QVERIFY(w.ready());
        QVERIFY(w.tabTo(menu));
        const int before = w.view.screen()->property(property).toInt();
        const qreal pageAt = w.driver.page()->property("contentY").toReal();
        const int step = before == 0 ? 1 : -1;
        w.press(step > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTRY_COMPARE(w.view.screen()->property(property).toInt(), before + step);
        QCOMPARE(w.driver.page()->property("contentY").toReal(), pageAt);
        QCOMPARE(nameOf(w.focused()), menu);
        w.press(step > 0 ? Qt::Key_Up : Qt::Key_Down);
        QTRY_COMPARE(w.view.screen()->property(property).toInt(), before);
        QCOMPARE(nameOf(w.focused()), menu);
        verifyFocusIsShown(w);
    }

    // The rows are one stop for Tab: from a row, Tab goes through that
    // row's own controls and on past the list; the arrow keys, Page Up,
    // Page Down, Home and End move between the rows, the focus always shown.
    void rowsAreOneTabStop() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.view.screen()->setMinimumSizeIndex(0);
        QVERIFY(w.driver.waitForRest());
        const int rows = w.view.screen()->candidates()->rowCount();
        QVERIFY2(rows > 10, qPrintable(QString::number(rows)));
        const auto rowIndex = [&w] { return w.focused()->parentItem()->parentItem()->property("index").toInt(); };
        QVERIFY(w.tabTo(QStringLiteral("candidateCheckbox")));
        QCOMPARE(rowIndex(), 0);
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("notesDisclosure"));
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("showInFinderButton"));
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("backToTopButton"));
        w.press(Qt::Key_Backtab);
        w.press(Qt::Key_Backtab);
        w.press(Qt::Key_Backtab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("candidateCheckbox"));

        w.press(Qt::Key_Down);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("candidateCheckbox"));
        QCOMPARE(rowIndex(), 1);
        verifyFocusIsShown(w);
        w.press(Qt::Key_End);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("candidateCheckbox"));
        QCOMPARE(rowIndex(), rows - 1);
        verifyFocusIsShown(w);
        // The row the keyboard left is where Tab comes back to.
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Tab);
        QCOMPARE(nameOf(w.focused()), QStringLiteral("backToTopButton"));
        w.press(Qt::Key_Backtab);
        w.press(Qt::Key_Backtab);
        w.press(Qt::Key_Backtab);
        QCOMPARE(rowIndex(), rows - 1);
        w.press(Qt::Key_Home);
        QCOMPARE(rowIndex(), 0);
        verifyFocusIsShown(w);
        w.press(Qt::Key_PageDown);
        QVERIFY(rowIndex() > 1);
        verifyFocusIsShown(w);
        w.press(Qt::Key_PageUp);
        QCOMPARE(rowIndex(), 0);
        w.press(Qt::Key_Up);
        QCOMPARE(rowIndex(), 0);
        // Space approves the row the keyboard is on.
        w.press(Qt::Key_Down);
        w.press(Qt::Key_Space);
        QTRY_COMPARE(w.view.store()->selectedCount(), 1);
        QVERIFY(w.focused()->property("checked").toBool());
    }

    // A hundred approvals in a list of 10,000 rows take fewer than 250 keys.
    void approvalsInALongList() {
        Home home;
        for (int i = 0; i < 10000; ++i)
            writeFile(
                home.home + "/Downloads/setup-" + QString::number(i).rightJustified(5, '0').toStdString() + ".dmg", 1);
        Fakes fakes;
        ContentView view(fakes.services(macosPlaces()));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        driver.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(driver.window));
        QVERIFY(waitIdle(view));
        view.screen()->setMinimumSizeIndex(0);
        QTRY_VERIFY(view.screen()->candidates()->rowCount() >= 10000);
        QVERIFY(driver.waitForRest());

        int presses = 0;
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(driver.window, key);
            ++presses;
            QVERIFY(driver.waitForRest());
        };
        while (nameOf(driver.window->activeFocusItem()) != QLatin1String("candidateCheckbox") && presses < 100)
            press(Qt::Key_Tab);
        for (int i = 0; i < 100; ++i) {
            press(Qt::Key_Space);
            press(Qt::Key_Down);
        }
        QTRY_COMPARE(view.store()->selectedCount(), 100);
        QVERIFY2(presses < 250, qPrintable(QString::number(presses)));
    }

    // The keyboard never loses its place: after Move to Trash it is on the
    // ledger's Put Back, after Put Back on a control still there (the page
    // where it was), after the folder chooser on the button that opened it,
    // after the note is closed back where it was before.
    void focusKeepsItsPlace() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        QVERIFY(w.tabTo(QStringLiteral("candidateCheckbox")));
        w.press(Qt::Key_Space);
        QTRY_COMPARE(w.view.store()->selectedCount(), 1);
        QVERIFY(w.tabTo(QStringLiteral("approveButton")));
        QObject* dialog = w.popup("confirmationDialog");
        w.press(Qt::Key_Return);
        QTRY_VERIFY(dialog->property("opened").toBool());
        w.press(Qt::Key_Tab);
        w.press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.home.trashed().size() == 1, 15000);
        QVERIFY(waitIdle(w.view));
        QTRY_COMPARE(nameOf(w.focused()), QStringLiteral("ledgerPutBackButton"));
        verifyFocusIsShown(w);

        w.press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.home.trashed().empty(), 15000);
        QVERIFY(waitIdle(w.view));
        QTRY_VERIFY(w.focused() && w.focused()->activeFocusOnTab() && w.focused()->isVisible());
        QVERIFY(nameOf(w.focused()) != QLatin1String("ledgerPutBackButton"));
        verifyFocusIsShown(w);

        // The note of a file manager that did not answer, closed by keyboard.
        w.fakes.revealer->fails = true;
        QVERIFY(w.tabTo(QStringLiteral("showInFinderButton")));
        w.press(Qt::Key_Return);
        QTRY_VERIFY(!w.view.windowState()->revealFailure().isEmpty());
        QVERIFY(w.tabTo(QStringLiteral("failureDismissButton")));
        w.press(Qt::Key_Return);
        QTRY_VERIFY(w.view.windowState()->revealFailure().isEmpty());
        QTRY_COMPARE(nameOf(w.focused()), QStringLiteral("showInFinderButton"));
        verifyFocusIsShown(w);
        // Escape closes it too, the keyboard staying where it was.
        w.press(Qt::Key_Return);
        QTRY_VERIFY(!w.view.windowState()->revealFailure().isEmpty());
        w.press(Qt::Key_Escape);
        QTRY_VERIFY(w.view.windowState()->revealFailure().isEmpty());
        QCOMPARE(nameOf(w.focused()), QStringLiteral("showInFinderButton"));

        w.fakes.chooser->answer = w.home.real() + "/.cache";
        QVERIFY(w.tabTo(QStringLiteral("inspectFolderButton")));
        w.press(Qt::Key_Return);
        QTRY_COMPARE(w.fakes.chooser->asked(), 1);
        QVERIFY(waitIdle(w.view));
        QTRY_COMPARE(nameOf(w.focused()), QStringLiteral("inspectFolderButton"));
        verifyFocusIsShown(w);
    }

    // A tooltip the pointer called up closes when the keyboard moves on.
    void tooltipClosesWhenTheKeyboardMoves() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        QQuickItem* card = w.driver.item(QStringLiteral("deepEntryCard"));
        QTest::mouseMove(w.driver.window, card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint());
        QObject* tip = nullptr;
        QTRY_VERIFY((tip = w.driver.engine.property("_q_QQuickToolTip").value<QObject*>()) &&
                    tip->property("visible").toBool());
        w.press(Qt::Key_Tab);
        QTRY_VERIFY(!tip->property("visible").toBool());
    }

    // The note of a file manager that did not answer never covers the
    // control the keyboard is on: a button at the foot of the page moves up
    // above it, keeping the focus.
    void noteLeavesTheFocusInSight() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.fakes.revealer->fails = true;
        QVERIFY(w.tabTo(QStringLiteral("showInFinderButton")));
        QQuickItem* button = w.focused();
        QQuickItem* page = w.driver.page();
        const qreal bottom = button->mapToItem(page, QPointF(0, button->height())).y();
        page->setProperty("contentY", page->property("contentY").toReal() + bottom - page->height() + 4);
        QVERIFY(w.driver.waitForRest());
        const auto area = [](QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QVERIFY(area(button).bottom() > area(page).bottom() - 20);
        w.press(Qt::Key_Return);
        QQuickItem* note = w.driver.item(QStringLiteral("revealFailureNotice"));
        QTRY_VERIFY(note->isVisible());
        QTRY_VERIFY(!area(button).intersects(area(note)));
        QVERIFY(area(page).contains(area(button)));
        QCOMPARE(w.focused(), button);
        verifyFocusIsShown(w);
    }

    // The deep screen from the sidebar by Enter; the dive begins by Enter,
    // its report's sections and folder entries open by Space and Enter,
    // every reveal and button is reached, Back to Top goes up.
    void deepReportByKeyboard() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        QVERIFY(w.tabTo(QStringLiteral("deepEntryCard")));
        w.press(Qt::Key_Return);
        QTRY_VERIFY(w.view.windowState()->showingDeepInspection());
        QVERIFY(w.tabTo(QStringLiteral("beginDive")));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.view.deepStore()->finished(), 30000);
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("reportCard")));
        QVERIFY(w.driver.waitForRest());
        // The keyboard is on what stops the dive while it runs, and back on
        // Begin the Dive once it is over, shown.
        QTRY_COMPARE(nameOf(w.focused()), QStringLiteral("beginDive"));
        verifyFocusIsShown(w);

        // Each section header is a stop of its own, and opens by Space.
        QQuickItem* folders = w.driver.item(QStringLiteral("foldersSection"));
        QVERIFY(w.tabTo(QStringLiteral("foldersSection")));
        verifyFocusIsShown(w);
        // A screen reader hears a button that is collapsed, then expanded,
        // never checked; its press action closes it again.
        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(w.focused());
        QCOMPARE(header->role(), QAccessible::Button);
        QVERIFY(header->state().expandable && header->state().collapsed && !header->state().expanded);
        QVERIFY(header->state().focusable && header->state().focused && !header->state().checked);
        // It is where Qt Quick's tree has it: one of its parent's children.
        const int index = header->parent()->indexOfChild(header);
        QVERIFY(index >= 0);
        QCOMPARE(header->parent()->child(index), header);
        w.press(Qt::Key_Space);
        QTRY_VERIFY(folders->property("expanded").toBool());
        QVERIFY(header->state().expanded && !header->state().collapsed && !header->state().checked);
        header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!folders->property("expanded").toBool());
        QVERIFY(header->state().collapsed);
        w.press(Qt::Key_Space);
        QTRY_VERIFY(folders->property("expanded").toBool());
        // The first folder entry opens by Enter and closes by Space.
        w.press(Qt::Key_Tab);
        QQuickItem* entry = w.focused()->parentItem()->parentItem();
        QCOMPARE(entry->objectName(), QStringLiteral("folderEntry"));
        verifyFocusIsShown(w);
        w.press(Qt::Key_Return);
        QTRY_VERIFY(entry->property("expanded").toBool());
        w.press(Qt::Key_Space);
        QTRY_VERIFY(!entry->property("expanded").toBool());
        w.press(Qt::Key_Return);
        QTRY_VERIFY(entry->property("expanded").toBool());

        const QSet<QString> reached = walkRound(w);
        const QString showFolder = w.view.words()->showFolderInFileManager();
        const QString fileManager = w.view.words()->fileManagerButton();
        for (const QString& action :
             {QStringLiteral("beginDive"), QStringLiteral("returnToStandard"), QStringLiteral("clearReportTop"),
              QStringLiteral("foldersSection"), QStringLiteral("folderEntry"), QStringLiteral("duplicatesSection"),
              showFolder, fileManager, QStringLiteral("backToTop"), QStringLiteral("clearReportBottom")})
            QVERIFY2(reached.contains(action), qPrintable(action));

        // Back to Top by Enter brings the deep screen's header up.
        QVERIFY(w.tabTo(QStringLiteral("backToTop")));
        w.press(Qt::Key_Return);
        QQuickItem* top = w.driver.item(QStringLiteral("deep-inspection-top"));
        QTRY_VERIFY(qAbs(top->mapToItem(w.driver.page(), QPointF(0, 0)).y()) < 2);
    }

    // Enter opens the notebook and the About sheet; Tab moves within them,
    // Escape closes them, and the keyboard is back where it was, shown.
    void sheetsOpenAndCloseByKeyboard_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("inside");
        QTest::addRow("notebook") << "notebookPortraitButton"
                                  << "butlersNotebook"
                                  << QStringList{"notebookCloseIcon", "modeButton", "anotherRemark"};
        QTest::addRow("About") << "aboutButton"
                               << "aboutDustwane" << QStringList{"aboutCloseIcon", "visitWebsite", "aboutClose"};
    }

    void sheetsOpenAndCloseByKeyboard() {
        QFETCH(QString, opener);
        QFETCH(QString, sheet);
        QFETCH(QStringList, inside);
        KeyboardWindow w;
        QVERIFY(w.ready());
        QVERIFY(w.tabTo(opener));
        w.press(Qt::Key_Return);
        QObject* popup = w.popup(qPrintable(sheet));
        QTRY_VERIFY(popup->property("opened").toBool());
        QSet<QString> reached;
        for (int i = 0; i < 8; ++i) {
            w.press(Qt::Key_Tab);
            verifyFocusIsShown(w);
            reached << nameOf(w.focused());
        }
        for (const QString& name : inside) QVERIFY2(reached.contains(name), qPrintable(name));
        w.press(Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(nameOf(w.focused()), opener);
        verifyFocusIsShown(w);
    }

    // A screen reader hears every text of every screen: the standard screen
    // with notes open, the dialog, the ledger, both sheets, the deep report
    // with its sections open; the window, the dialog and the sheets are
    // named, the chosen page says it is selected.
    void everyTextIsHeard() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.view.screen()->setMinimumSizeIndex(0);
        w.approveFirstRowWithNotesOpen();
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("notesBody")));
        verifyEverythingIsHeard(w);
        QAccessibleInterface* wholeEstate =
            QAccessible::queryAccessibleInterface(w.driver.item(QStringLiteral("categoryTab-all")));
        QVERIFY(wholeEstate && wholeEstate->state().selected);

        w.view.screen()->askForCleanup();
        QTRY_VERIFY(w.popup("confirmationDialog")->property("opened").toBool());
        verifyEverythingIsHeard(w);
        w.popup("confirmationDialog")->setProperty("confirmed", true);
        QMetaObject::invokeMethod(w.popup("confirmationDialog"), "close");
        QTRY_VERIFY_WITH_TIMEOUT(w.view.ledger()->present(), 15000);
        QVERIFY(waitIdle(w.view));
        verifyEverythingIsHeard(w);

        for (const char* sheet : {"butlersNotebook", "aboutDustwane"}) {
            QMetaObject::invokeMethod(w.popup(sheet), "open");
            QTRY_VERIFY(w.popup(sheet)->property("opened").toBool());
            verifyEverythingIsHeard(w);
            QMetaObject::invokeMethod(w.popup(sheet), "close");
            QTRY_VERIFY(!w.popup(sheet)->property("visible").toBool());
        }

        // Before a dive: where to dive, the local disks among them.
        w.view.windowState()->enterDeepInspection();
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("diveChoices")));
        verifyEverythingIsHeard(w);
        // One page is selected in the sidebar: the deep screen's.
        QTRY_VERIFY(!wholeEstate->state().selected);
        QVERIFY(
            QAccessible::queryAccessibleInterface(w.driver.item(QStringLiteral("deepEntryCard")))->state().selected);
        w.view.deepStore()->start();
        QTRY_VERIFY_WITH_TIMEOUT(w.view.deepStore()->finished(), 30000);
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("reportCard")));
        for (const char* section : {"foldersSection", "duplicatesSection"})
            w.driver.item(QLatin1String(section))->setProperty("expanded", true);
        for (QQuickItem* section : w.driver.items(QStringLiteral("leadGroupSection")))
            section->setProperty("expanded", true);
        verifyEverythingIsHeard(w);
    }

    // F1 opens the About sheet, Escape closes it; Ctrl+W closes the window.
    void desktopKeys() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.press(Qt::Key_F1);
        QTRY_VERIFY(w.popup("aboutDustwane")->property("opened").toBool());
        w.press(Qt::Key_Escape);
        QTRY_VERIFY(!w.popup("aboutDustwane")->property("visible").toBool());
        QTest::keyClick(w.driver.window, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!w.driver.window->isVisible());
    }

    // The notebook's full list is one stop for Tab and reads to its last
    // remark by End; Home goes back to the first.
    void notebookListByKeyboard() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        QVERIFY(w.tabTo(QStringLiteral("notebookPortraitButton")));
        w.press(Qt::Key_Return);
        QTRY_VERIFY(w.popup("butlersNotebook")->property("opened").toBool());
        QVERIFY(w.tabTo(QStringLiteral("modeButton"), 10));
        w.press(Qt::Key_Return);
        QVERIFY(w.tabTo(QStringLiteral("allRemarks"), 10));
        verifyFocusIsShown(w);
        QQuickItem* list = w.focused();
        const QList<QQuickItem*> rows = w.driver.items(QStringLiteral("remarkRow"));
        QVERIFY(rows.size() > 20);
        const auto inView = [list](QQuickItem* row) {
            const qreal top = row->mapToItem(list, QPointF(0, 0)).y();
            return top >= 0 && top + row->height() <= list->height() + 1;
        };
        QVERIFY(!inView(rows.last()));
        w.press(Qt::Key_End);
        QTRY_VERIFY(inView(rows.last()));
        w.press(Qt::Key_Home);
        QTRY_VERIFY(inView(rows.first()));
        w.press(Qt::Key_PageDown);
        QTRY_VERIFY(!inView(rows.first()));
    }

    // Every control a screen reader finds has a name and a role, on the
    // standard screen with notes open, the dialog, both sheets and the deep
    // report with its sections open; the deep run's status line is there.
    void everyControlHasAName() {
        KeyboardWindow w;
        QVERIFY(w.ready());
        w.approveFirstRowWithNotesOpen();
        QTRY_COMPARE(w.view.store()->selectedCount(), 1);
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("notesBody")));
        QVERIFY(w.driver.waitForRest());
        QCOMPARE(unnamedControls(w), QStringList());
        int controls = 0;
        for (QAccessibleInterface* node : accessibleTree(w)) controls += isControl(node->role()) ? 1 : 0;
        QVERIFY2(controls > 20, qPrintable(QString::number(controls)));

        w.view.screen()->askForCleanup();
        QTRY_VERIFY(w.popup("confirmationDialog")->property("opened").toBool());
        QCOMPARE(unnamedControls(w), QStringList());
        QMetaObject::invokeMethod(w.popup("confirmationDialog"), "close");
        QTRY_VERIFY(!w.popup("confirmationDialog")->property("visible").toBool());

        for (const char* sheet : {"butlersNotebook", "aboutDustwane"}) {
            QMetaObject::invokeMethod(w.popup(sheet), "open");
            QTRY_VERIFY(w.popup(sheet)->property("opened").toBool());
            QCOMPARE(unnamedControls(w), QStringList());
            QMetaObject::invokeMethod(w.popup(sheet), "close");
            QTRY_VERIFY(!w.popup(sheet)->property("visible").toBool());
        }

        w.view.windowState()->enterDeepInspection();
        w.view.deepStore()->start();
        QTRY_VERIFY_WITH_TIMEOUT(w.view.deepStore()->finished(), 30000);
        QTRY_VERIFY(w.driver.visibleItem(QStringLiteral("reportCard")));
        QVERIFY(w.driver.waitForRest());
        for (const char* section : {"foldersSection", "duplicatesSection"})
            w.driver.item(QLatin1String(section))->setProperty("expanded", true);
        for (QQuickItem* section : w.driver.items(QStringLiteral("leadGroupSection")))
            section->setProperty("expanded", true);
        for (QQuickItem* entry : w.driver.items(QStringLiteral("folderEntry"))) entry->setProperty("expanded", true);
        // Every body built (a large one a few rows per frame), then laid out.
        const auto allBuilt = [&w] {
            for (const char* name : {"foldersSection", "duplicatesSection", "leadGroupSection", "folderEntry"})
                for (QQuickItem* section : w.driver.items(QLatin1String(name)))
                    if (!section->property("bodyItem").value<QQuickItem*>()) return false;
            return true;
        };
        QTRY_VERIFY(allBuilt());
        QVERIFY(w.driver.waitForRest());
        QCOMPARE(unnamedControls(w), QStringList());

        // The sections say what they hold; the run's status says how it went.
        QAccessibleInterface* folders =
            QAccessible::queryAccessibleInterface(w.driver.item(QStringLiteral("foldersSection"))
                                                      ->findChild<QQuickItem*>(QStringLiteral("disclosureToggle")));
        QVERIFY(folders);
        QCOMPARE(folders->text(QAccessible::Name), QStringLiteral("Storage Intelligence · Largest Folders"));
        QVERIFY(folders->text(QAccessible::Description).startsWith(QStringLiteral("Top ")));
        QVERIFY(folders->state().expanded && !folders->state().checked);
        QAccessibleInterface* status =
            QAccessible::queryAccessibleInterface(w.driver.item(QStringLiteral("progressAnnouncement")));
        QVERIFY(status);
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QVERIFY(status->text(QAccessible::Name).startsWith(QStringLiteral("The dive is complete · ")));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
