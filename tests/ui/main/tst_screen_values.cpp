// The values the standard screens derive from the store, as tables.
#include <QtTest>

#include <limits>

#include "CandidateListModel.h"
#include "ScreenValues.h"

using namespace dustwane;

namespace {

// Builds a candidate whose id and url are the same path under the fixed cache folder, with the
// name as its last part. It defaults to the caches category with rebuildable risk.
// hiddenSelections rebuilds this id from the name alone, so that prefix has to stay the same in
// both places.
RadazarItem item(const std::string& name, qint64 bytes, RadazarCategory category = RadazarCategory::caches,
                 Risk risk = Risk::rebuildable) {
    RadazarItem it;
    it.id = "/home/u/Library/Caches/" + name;
    it.url = it.id;
    it.name = name;
    it.category = category;
    it.bytes = bytes;
    it.risk = risk;
    return it;
}

// Maps each candidate through displayName, so the order and filter checks compare the text a row
// shows rather than raw ids.
QStringList names(const RadazarItemList& list) {
    QStringList out;
    for (const RadazarItem& it : list) out << displayName(it);
    return out;
}

}  // namespace

class ScreenValuesTest : public QObject {
    Q_OBJECT

private slots:
    // The minimum column indexes allMinimumSizes, whose order the enumerations test fixes as All
    // sizes, 1 MB, 10 MB, 100 MB, 1 GB. The rows show the cut is decimal and inclusive: 1,000,000
    // bytes passes 1 MB and 999,999 does not. A size of 0 is still listed under All sizes.
    void threshold_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("minimum");  // index into allMinimumSizes
        QTest::addColumn<bool>("listed");
        QTest::addRow("999,999 under 1 MB") << qint64(999'999) << 1 << false;
        QTest::addRow("1,000,000 under 1 MB") << qint64(1'000'000) << 1 << true;
        QTest::addRow("999,999 under All sizes") << qint64(999'999) << 0 << true;
        QTest::addRow("9,999,999 under 10 MB") << qint64(9'999'999) << 2 << false;
        QTest::addRow("1,000,000,000 under 1 GB") << qint64(1'000'000'000) << 4 << true;
        QTest::addRow("unknown size 0 under All sizes") << qint64(0) << 0 << true;
    }
    void threshold() {
        QFETCH(qint64, bytes);
        QFETCH(int, minimum);
        QFETCH(bool, listed);
        ScreenInputs in;
        in.items = {item("a", bytes)};
        in.minimumSize = allMinimumSizes[static_cast<std::size_t>(minimum)];
        // With one item and no category filter, all three values must agree: the candidate is both
        // listed and counted in the space to review, or it is in neither.
        QCOMPARE(filteredCandidates(in).size(), listed ? 1 : 0);
        QCOMPARE(candidatesMeetingThreshold(in).size(), listed ? 1 : 0);
        QCOMPARE(spaceToReviewBytes(in), listed ? bytes : 0);
    }

    // The default minimum size in ScreenInputs leaves out the 10-byte item. Only "x" passes both
    // the xcode filter and that minimum.
    void categoryAndThresholdTogether() {
        ScreenInputs in;
        in.items = {item("x", 5'000'000, RadazarCategory::xcode), item("c", 2'000'000),
                    item("tiny", 10, RadazarCategory::xcode)};
        in.filter = RadazarCategory::xcode;
        QCOMPARE(names(filteredCandidates(in)), QStringList{"x"});
        // Every category counts toward the tiles, the threshold still applies.
        QCOMPARE(names(candidatesMeetingThreshold(in)), (QStringList{"x", "c"}));
        // 5,000,000 + 2,000,000: the space to review follows the threshold set across all
        // categories, not the filtered list.
        QCOMPARE(spaceToReviewBytes(in), qint64(7'000'000));
    }

    // The space to review stops at the largest value instead of wrapping.
    void spaceToReviewSaturates_data() {
        // Each row's true sum is larger than qint64 can hold, so a plain running total would wrap
        // to a negative value.
        QTest::addColumn<QList<qint64>>("sizes");
        const qint64 max = std::numeric_limits<qint64>::max();
        // 4 shifted left by 60 is 2^62, so three of them make 3·2^62, past the maximum of 2^63 −
        // 1.
        const qint64 fourEiB = qint64(4) << 60;
        QTest::addRow("three 4 EiB candidates") << QList<qint64>{fourEiB, fourEiB, fourEiB};
        QTest::addRow("two of the largest size") << QList<qint64>{max, max};
        // Even a small first value pushes the maximum over, so the check must happen on every
        // addition, not only when values are large.
        QTest::addRow("one past the largest value") << QList<qint64>{1'000'000, max};
    }
    void spaceToReviewSaturates() {
        QFETCH(QList<qint64>, sizes);
        ScreenInputs in;
        // The index suffix gives each item a distinct name and id ("sparse0", "sparse1", …), so
        // none are merged as duplicates.
        for (qsizetype i = 0; i < sizes.size(); ++i) in.items.append(item("sparse" + std::to_string(i), sizes[i]));
        QCOMPARE(spaceToReviewBytes(in), std::numeric_limits<qint64>::max());
    }

    // Traced from the store items below. By name, "build 2" comes before "Build 10" because 2 < 10
    // and case is ignored. Largest first gives zeta (9,000), then alpha and Beta (500) by name,
    // then the two builds (100). Review first puts the three review-risk items first (Beta 500,
    // then the builds at 100 by name), then zeta and alpha by size.
    void order_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        // Store order: as the scan listed them.
        QTest::addRow("name: digits by value, case ignored")
            << "Name" << QStringList{"alpha", "Beta", "build 2", "Build 10", "zeta"};
        QTest::addRow("largest first, ties by name")
            << "Largest first" << QStringList{"zeta", "alpha", "Beta", "build 2", "Build 10"};
        QTest::addRow("review first, then size, then name")
            << "Review first" << QStringList{"Beta", "build 2", "Build 10", "zeta", "alpha"};
    }
    void order() {
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        ScreenInputs in;
        // All sizes is needed because the 100- and 500-byte items would fall below any other
        // minimum.
        in.minimumSize = MinimumSize::all;
        // The store order matches none of the three orders, so each row's expected list can only
        // come from the sort itself.
        in.items = {item("Build 10", 100, RadazarCategory::caches, Risk::review), item("zeta", 9'000),
                    item("build 2", 100, RadazarCategory::caches, Risk::review),
                    item("Beta", 500, RadazarCategory::caches, Risk::review), item("alpha", 500)};
        // The result is dereferenced unchecked, so the row strings must match the raw values
        // exactly; enumerations shows the match is case-sensitive.
        in.resultOrder = *resultOrderFromRaw(order);
        QCOMPARE(names(sortedCandidates(in)), expected);
    }

    // Two items with equal name and size tie under every order. The one earlier in the store must
    // stay first each time.
    void sortKeepsStoreOrderForEqualNames() {
        ScreenInputs in;
        in.minimumSize = MinimumSize::all;
        // Both are given their own ids because item() would otherwise give them the same path.
        RadazarItem first = item("same", 7), second = item("same", 7);
        first.id = "/one/same";
        second.id = "/two/same";
        in.items = {first, second};
        for (ResultOrder order : allResultOrders) {
            in.resultOrder = order;
            const RadazarItemList sorted = sortedCandidates(in);
            QCOMPARE(sorted.at(0).id, first.id);
        }
    }

    // The message column picks from the seven texts in emptyState, counting from 1. The rows set
    // priorities: cleared beats a folder, a refusal beats the tidy texts, and an empty category
    // beats a minimum that is too high. With no items at all, a chosen category still gives the
    // standard text.
    void emptyState_data() {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("hasItems");  // one xcode item of 5,000,000 bytes
        QTest::addColumn<int>("filter");     // -1 none, else category index
        QTest::addColumn<int>("minimum");    // index into allMinimumSizes
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("notices");
        QTest::addColumn<bool>("refused");  // the chosen folder was too broad
        QTest::addColumn<int>("message");   // 1..7
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");

        // Titles group the messages: cleared for 1, above for 2, wing for 3, tidy for 4 to 6 and
        // refused for 7.
        const QString cleared = "Inspection cleared.", tidy = "A tidy cupboard, indeed.",
                      above = "Nothing above this size.", wing = "Nothing in this particular wing.",
                      refused = "That folder was not inspected.";
        QTest::addRow("cleared") << true << false << -1 << 1 << false << true << false << 1 << cleared << "tray";
        QTest::addRow("cleared wins over a folder")
            << true << false << -1 << 0 << true << false << false << 1 << cleared << "tray";
        // The only item is 5,000,000 bytes, and index 3 is 100 MB, so nothing passes.
        QTest::addRow("all below the minimum")
            << false << true << -1 << 3 << false << false << false << 2 << above << "line.3.horizontal.decrease.circle";
        QTest::addRow("empty category, others have some, not All sizes")
            << false << true << 2 << 1 << false << false << false << 3 << wing << "line.3.horizontal.decrease.circle";
        // Same 100 MB minimum as above, but filter index 2 is not the item's category, so the
        // category message wins.
        QTest::addRow("a category empty at any size says so, not the minimum")
            << false << true << 2 << 3 << false << false << false << 3 << wing << "line.3.horizontal.decrease.circle";
        // Folder and notices are both set, yet a refused choice shows message 7, not 4 or 5.
        QTest::addRow("a refused choice says so, not tidy")
            << false << false << -1 << 1 << true << true << true << 7 << refused << "hand.raised";
        QTest::addRow("empty category, others have some, All sizes")
            << false << true << 2 << 0 << false << false << false << 3 << wing << "line.3.horizontal.decrease.circle";
        // A folder inspection gives message 4 even though notices are set; the notices text 5 is
        // only for the standard inspection.
        QTest::addRow("empty folder inspection")
            << false << false << -1 << 1 << true << true << false << 4 << tidy << "checkmark.seal";
        QTest::addRow("empty standard inspection with notices")
            << false << false << -1 << 1 << false << true << false << 5 << tidy << "checkmark.seal";
        QTest::addRow("empty standard inspection, no notices")
            << false << false << -1 << 0 << false << false << false << 6 << tidy << "checkmark.seal";
        QTest::addRow("no items, a category chosen")
            << false << false << 1 << 1 << false << false << false << 6 << tidy << "checkmark.seal";
    }
    void emptyState() {
        QFETCH(bool, cleared);
        QFETCH(bool, hasItems);
        QFETCH(int, filter);
        QFETCH(int, minimum);
        QFETCH(bool, folder);
        QFETCH(bool, notices);
        QFETCH(bool, refused);
        QFETCH(int, message);
        QFETCH(QString, title);
        QFETCH(QString, symbol);
        // The order here fixes what each number in the message column means: message n is
        // messages.at(n − 1).
        const QStringList messages{
            "The inspection has been cleared. Choose Inspect My Mac or Inspect Another Folder to begin again. No files were changed.",
            "No candidates meet the chosen minimum size in this view. Choose a smaller minimum or All sizes to see the other findings.",
            "The current category has no candidates. Other inspection results are still available under The Whole Estate.",
            "No review candidates were found in the chosen folder during this inspection. This is not a guarantee that the folder is empty or free of clutter.",
            "No candidates are listed, but parts of the inspection could not be completed. Please read the staff notes below.",
            "No candidates appeared in the standard inspection locations. This is not a full-disk scan, and your files have been left alone.",
            "Nothing in it was read: it is too broad to review safely. Choose a specific folder with Inspect Another Folder; nothing has been touched.",
        };
        ScreenInputs in;
        if (hasItems) in.items = {item("derived", 5'000'000, RadazarCategory::xcode)};
        if (filter >= 0) in.filter = allRadazarCategories[static_cast<std::size_t>(filter)];
        in.inspectionCleared = cleared;
        in.minimumSize = allMinimumSizes[static_cast<std::size_t>(minimum)];
        in.isFolderInspection = folder;
        in.hasNotices = notices;
        in.choiceRefused = refused;
        // Only the message takes the place words; title and symbol are derived from the inputs
        // alone.
        QCOMPARE(emptyStateMessage(in, macosPlaces().words), messages.at(message - 1));
        QCOMPARE(emptyStateTitle(in), title);
        QCOMPARE(emptyStateSymbol(in), symbol);
    }

    // big is 20,000,000 bytes and small is 10 bytes, both caches. Hidden means an approved id
    // whose candidate exists but is not shown under the current filter and minimum. An id matching
    // no candidate at all does not count, and neither does an empty selection.
    void hiddenSelections_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("hidden");
        QTest::addRow("nothing approved") << 2 << 4 << QStringList{} << false;
        QTest::addRow("approved and shown") << -1 << 1 << QStringList{"big"} << false;
        QTest::addRow("approved in another tab") << 0 << 1 << QStringList{"big"} << true;
        QTest::addRow("approved in this tab") << 1 << 1 << QStringList{"big"} << false;
        // Index 3 is 100 MB, above big's 20,000,000 bytes.
        QTest::addRow("minimum raised above it") << -1 << 3 << QStringList{"big"} << true;
        QTest::addRow("small one hidden by 1 MB") << -1 << 1 << QStringList{"small"} << true;
        QTest::addRow("id matching no candidate") << 0 << 4 << QStringList{"gone"} << false;
    }
    void hiddenSelections() {
        QFETCH(int, filter);
        QFETCH(int, minimum);
        QFETCH(QStringList, selected);
        QFETCH(bool, hidden);
        ScreenInputs in;
        in.items = {item("big", 20'000'000), item("small", 10)};  // both caches
        if (filter >= 0) in.filter = allRadazarCategories[static_cast<std::size_t>(filter)];
        in.minimumSize = allMinimumSizes[static_cast<std::size_t>(minimum)];
        // Ids are rebuilt with the same prefix item() uses, so "big" and "small" match their
        // candidates and "gone" matches none.
        for (const QString& name : selected) in.selected.insert("/home/u/Library/Caches/" + name.toStdString());
        QCOMPARE(hasHiddenSelections(in), hidden);
    }

    // 1,234,567 bytes is written as "approximately 1.2 MB", one decimal in decimal megabytes.
    void confirmation() {
        const PlaceWords mac = macosPlaces().words;
        QCOMPARE(confirmationMessage(2, 1'234'567, mac),
                 QStringLiteral("Mr. Quimbles will move 2 specifically selected items (approximately 1.2 MB) to "
                                "the macOS Trash. Personal or active data may be included in items marked "
                                "'Review carefully'. This action is not a permanent deletion, but recovery is "
                                "not guaranteed once the Trash is emptied."));
        // A count of 1234 is written without group separators, and 0 bytes reads "Zero KB".
        QVERIFY(confirmationMessage(1234, 0, mac)
                    .contains("move 1234 specifically selected items (approximately Zero KB)"));
    }

    void enumerations() {
        QStringList labels;
        for (MinimumSize size : allMinimumSizes) labels << menuLabel(size);
        QCOMPARE(labels, (QStringList{"All sizes", "1 MB and larger", "10 MB and larger", "100 MB and larger",
                                      "1 GB and larger"}));
        // Raw sizes are decimal: 1,000,000 maps to the 1 MB minimum, while 1,048,576 maps to none.
        QCOMPARE(minimumSizeFromRaw(1'000'000), MinimumSize::oneMB);
        QVERIFY(!minimumSizeFromRaw(1'048'576));
        QCOMPARE(resultOrderFromRaw("Review first"), ResultOrder::reviewFirst);
        // Raw order names must match in case: "review first" is rejected.
        QVERIFY(!resultOrderFromRaw("review first"));
    }

    // A row's size: a stopped assessment is a lower bound, or unknown when
    // nothing was counted; the files' lengths beside a disk usage only
    // where they differ by more than a block's rounding.
    void rowSizes_data() {
        // An apparent size of −1 means none is given. 40,960 on disk rounds to "41 KB" and is
        // shown with the 1.2 GB apparent size. 1,003,520 against 1,000,000 differs by only 3,520
        // bytes, so just "1 MB" is shown.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("apparent");
        QTest::addColumn<QString>("shown");
        QTest::addRow("complete") << qint64(26'400'000) << true << qint64(-1) << "26.4 MB";
        QTest::addRow("stopped early") << qint64(3'000'000) << false << qint64(-1) << "At least 3 MB";
        QTest::addRow("stopped before counting") << qint64(0) << false << qint64(-1) << "Size not assessed";
        QTest::addRow("sparse") << qint64(40'960) << true << qint64(1'200'000'000) << "41 KB · 1.2 GB apparent";
        QTest::addRow("lengths close to the blocks") << qint64(1'003'520) << true << qint64(1'000'000) << "1 MB";
    }
    void rowSizes() {
        QFETCH(qint64, bytes);
        QFETCH(bool, complete);
        QFETCH(qint64, apparent);
        QFETCH(QString, shown);
        RadazarItem it = item("x", bytes);
        it.sizeComplete = complete;
        it.apparentBytes = apparent;
        // sizeText is called on the class, so the row text is checked without building a model.
        QCOMPARE(CandidateListModel::sizeText(it), shown);
    }

    // The byte 0xE9 on its own is not valid UTF-8. The name must show the Unicode replacement
    // character in its place rather than drop it.
    void displayNameKeepsInvalidBytesVisible() {
        RadazarItem it = item("x", 1);
        it.url = std::string("/home/u/Downloads/caf\xe9.zip");
        it.name = std::string("caf\xe9.zip");
        QCOMPARE(displayName(it), QString::fromUtf8("caf\xef\xbf\xbd.zip"));
    }
};

// Runs the tests under a non-GUI application object, since none of them opens a window.
QTEST_GUILESS_MAIN(ScreenValuesTest)
#include "tst_screen_values.moc"
