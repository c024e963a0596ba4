#pragma once
// Starts the real window on a ContentView and finds its parts by objectName.
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "ContentView.h"
#include "ItemSearch.h"

namespace uitest {

struct WindowDriver {
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    explicit WindowDriver(dustwane::ContentView* view) {
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("view"), QVariant::fromValue(view)}});
        engine.load(QUrl(QStringLiteral("qrc:/Dustwane/main/Main.qml")));
        if (!engine.rootObjects().isEmpty()) window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    // Every item of the visual tree, popups and list delegates included.
    QList<QQuickItem*> visualItems() const {
        QQuickItem* root = window->contentItem();
        while (root->parentItem()) root = root->parentItem();
        QList<QQuickItem*> all;
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            all << item;
            pending << item->childItems();
        }
        return all;
    }

    // Items of that objectName, in the object tree and in the visual tree
    // (list delegates and popups are only in the latter).
    QList<QQuickItem*> items(const QString& name) const {
        QList<QQuickItem*> found = window->findChildren<QQuickItem*>(name);
        for (QQuickItem* item : visualItems())
            if (item->objectName() == name && !found.contains(item)) found << item;
        return found;
    }

    // The texts of every visible item that shows one.
    QStringList visibleTexts() const {
        QStringList texts;
        for (QQuickItem* item : visualItems()) {
            if (!item->isVisible()) continue;
            const QVariant text = item->property("text");
            if (text.typeId() == QMetaType::QString && !text.toString().isEmpty()) texts << text.toString();
        }
        return texts;
    }

    QQuickItem* item(const QString& name) const {
        const auto all = items(name);
        return all.isEmpty() ? nullptr : all.first();
    }

    QQuickItem* visibleItem(const QString& name) const {
        for (QQuickItem* candidate : items(name))
            if (candidate->isVisible()) return candidate;
        return nullptr;
    }

    QQuickItem* page() const { return item(QStringLiteral("page")); }

    // Clicks the centre of an item once the window is at rest with it in
    // view; false when that never comes about.
    [[nodiscard]] bool click(QQuickItem* target) const { return clickCentre(window, target); }

    // Scrolls the page so that the item's top is a little below the window's
    // top edge, and waits until the window is at rest there.
    [[nodiscard]] bool scrollIntoView(QQuickItem* target) const { return scrollToTop(window, target); }

    // Scrolls the page so that the candidate row of `name` is in view and
    // returns its checkbox, once the window is at rest.
    QQuickItem* checkboxFor(const QString& name) const {
        auto* view = window->property("view").value<dustwane::ContentView*>();
        for (int i = 0; i < view->screen()->candidates()->count(); ++i) {
            const auto index = view->screen()->candidates()->index(i);
            if (view->screen()->candidates()->data(index, int(dustwane::CandidateRow::Role::name)).toString() != name)
                continue;
            // ListView.Center is 1.
            QQmlExpression(engine.rootContext(), page(), QStringLiteral("positionViewAtIndex(%1, 1)").arg(i))
                .evaluate();
            QQuickItem* found = nullptr;
            const bool shown = QTest::qWaitFor(
                [&] {
                    if (!atRest(window)) return false;
                    for (QQuickItem* box : items(QStringLiteral("candidateCheckbox"))) {
                        if (box->isVisible() && box->parentItem() && box->parentItem()->parentItem() &&
                            box->parentItem()->parentItem()->property("name").toString() == name) {
                            found = box;
                            return true;
                        }
                    }
                    return false;
                },
                restTimeoutMs);
            return shown ? found : nullptr;
        }
        return nullptr;
    }

    bool waitForRest() const { return uitest::waitForRest(window); }
};

}  // namespace uitest
