// The inspection model's values: raw values, equality and hashing, and the
// receipt summary.
#include <QtTest>

#include <unordered_set>

#include "FileIdentity.h"
#include "FixtureSupport.h"
#include "RadazarModel.h"

using namespace dustwane;

namespace {

RadazarItem sampleItem() {
    RadazarItem item;
    item.id = "/h/Library/Caches/com.example";
    item.url = "/h/Library/Caches/com.example";
    item.category = RadazarCategory::caches;
    item.bytes = 4096;
    item.identity = InspectedIdentity{66305, 1234, 0040000, 1'700'000'000, 5, 4096};
    item.sizeComplete = true;
    item.explanation = "Application cache.";
    item.risk = Risk::review;
    return item;
}

}  // namespace

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    // Reads each category's raw value in the order allRadazarCategories yields them; the
    // comparison fixes both the strings and the order, so a category added to, removed from or
    // moved in that list fails here.
    void categoriesInTheirOrder() {
        std::vector<std::string> raw;
        for (RadazarCategory category : allRadazarCategories) raw.emplace_back(rawValue(category));
        QCOMPARE(raw, (std::vector<std::string>{"The Development Wing", "Temporary Cupboards", "The Forgotten Cupboard",
                                                "Former Residents"}));
        QCOMPARE(rawValue(Risk::rebuildable), std::string_view("Rebuildable"));
        QCOMPARE(rawValue(Risk::review), std::string_view("Review carefully"));
    }

    // One row per RadazarItem field that takes part in equality; the counter and the switch cases
    // below must stay in step, and a field added to RadazarItem without a new case goes unchecked.
    void itemsCompareEveryField_data() {
        QTest::addColumn<int>("field");
        for (int field = 0; field < 8; ++field) QTest::addRow("field %d", field) << field;
    }
    void itemsCompareEveryField() {
        QFETCH(int, field);
        // sampleItem sets each field away from its default, so every mutation below produces a
        // real difference, for example caches becoming remnants or review becoming rebuildable.
        const RadazarItem base = sampleItem();
        RadazarItem other = base;
        // The untouched copy must compare and hash equal first, so the inequality checked at the
        // end can only come from the single field changed in the switch.
        QVERIFY(other == base);
        QCOMPARE(std::hash<RadazarItem>{}(other), std::hash<RadazarItem>{}(base));
        switch (field) {
            case 0:
                other.id += "x";
                break;
            case 1:
                other.url += "/";
                break;
            case 2:
                other.category = RadazarCategory::remnants;
                break;
            case 3:
                other.bytes += 1;
                break;
            case 4:
                // Only the nanosecond part of the identity changes here, so even the finest
                // identity field has to make two whole items unequal.
                other.identity.modifiedNanoseconds += 1;
                break;
            case 5:
                other.sizeComplete = false;
                break;
            case 6:
                other.explanation += ".";
                break;
            case 7:
                other.risk = Risk::rebuildable;
                break;
        }
        // Only inequality is checked; unequal items may still share a hash, so the hash is
        // compared only for the equal pair above.
        QVERIFY(!(other == base));
    }

    void identityComparesEveryField() {
        // Six distinct small values and a kind unlike the one case 2 writes, so each case below
        // changes exactly one field.
        const InspectedIdentity base{1, 2, 0100000, 3, 4, 5};
        QCOMPARE(std::hash<InspectedIdentity>{}(InspectedIdentity{1, 2, 0100000, 3, 4, 5}),
                 std::hash<InspectedIdentity>{}(base));
        // A plain loop instead of a data table, so the field index is passed to QVERIFY2 to name
        // which field failed to make the identities differ.
        for (int field = 0; field < 6; ++field) {
            InspectedIdentity other = base;
            switch (field) {
                case 0:
                    other.device = 9;
                    break;
                case 1:
                    other.inode = 9;
                    break;
                case 2:
                    other.kind = 0040000;
                    break;
                case 3:
                    other.modifiedSeconds = 9;
                    break;
                case 4:
                    other.modifiedNanoseconds = 9;
                    break;
                case 5:
                    other.byteLength = 9;
                    break;
            }
            QVERIFY2(!(other == base), qPrintable(QString::number(field)));
        }
        // Swapped values are different identities and should hash apart.
        std::unordered_set<InspectedIdentity> set{base, InspectedIdentity{2, 1, 0100000, 3, 4, 5}};
        QCOMPARE(set.size(), std::size_t(2));
    }

    // An identity taken from a status, and the status handed back to the
    // Trash, tell the same changes apart as the Trash's own check does.
    void identityAgreesWithTheTrashCheck_data() {
        // Ten rows, each naming one status field to change, with "same" telling whether the
        // identity should be unchanged afterwards.
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("same");
        const char* names[] = {"device", "inode",       "file type", "seconds", "nanoseconds",
                               "size",   "permissions", "owner",     "links",   "allocated bytes"};
        // Rows 0 to 5 change fields that make up the identity and must count as a change; rows 6
        // to 9 (permissions, owner, links, allocated bytes) must not, hence field >= 6.
        for (int field = 0; field < 10; ++field) QTest::addRow("%s", names[field]) << field << (field >= 6);
    }
    void identityAgreesWithTheTrashCheck() {
        QFETCH(int, field);
        QFETCH(bool, same);
        FileStatus base;
        base.device = 1;
        base.inode = 2;
        // Mode holds both the file type and the permissions: case 2 changes only the type part and
        // must count as a change, while case 6 changes only the permission bits and must not.
        base.mode = 0100644;
        base.modifiedSeconds = 3;
        base.modifiedNanoseconds = 4;
        base.size = 5;
        base.owner = 6;
        base.links = 1;
        base.allocatedBytes = 4096;
        FileStatus other = base;
        switch (field) {
            case 0:
                other.device = 9;
                break;
            case 1:
                other.inode = 9;
                break;
            case 2:
                other.mode = 0040644;
                break;
            case 3:
                other.modifiedSeconds = 9;
                break;
            case 4:
                other.modifiedNanoseconds = 9;
                break;
            case 5:
                other.size = 9;
                break;
            case 6:
                other.mode = 0100600;
                break;
            case 7:
                other.owner = 9;
                break;
            case 8:
                other.links = 2;
                break;
            case 9:
                other.allocatedBytes = 0;
                break;
        }
        // identityOf and sameIdentity must agree with each other for every row.
        QCOMPARE(identityOf(other) == identityOf(base), same);
        QCOMPARE(sameIdentity(other, base), same);
        // A status rebuilt from an identity by expectedStatusOf must match under sameIdentity just
        // as the real status does, so the rebuilt status leaves out nothing sameIdentity compares.
        QCOMPARE(sameIdentity(other, expectedStatusOf(identityOf(base))), same);
        // Round trip: turning an identity into a status and back yields the same identity,
        // whichever row runs.
        QCOMPARE(identityOf(expectedStatusOf(identityOf(base))), identityOf(base));
    }

    // The full-success sentence appears only when the moved count equals the requested count and
    // no error text is set; an error alone turns 2 of 2 into the partial sentence, and 0 of 0
    // counts as success.
    void summary_data() {
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<std::string>("expected");
        QTest::addRow("all moved") << 3 << 3 << false
                                   << std::string(
                                          "3 approved item(s) moved to Trash. A job well done, if I may say so.");
        QTest::addRow("one moved") << 1 << 1 << false
                                   << std::string(
                                          "1 approved item(s) moved to Trash. A job well done, if I may say so.");
        QTest::addRow("all moved but an error line")
            << 2 << 2 << true << std::string("2 of 2 items confirmed moved. Please review the remainder.");
        QTest::addRow("none of two") << 0 << 2 << true
                                     << std::string("0 of 2 items confirmed moved. Please review the remainder.");
        QTest::addRow("some, no error text")
            << 1 << 4 << false << std::string("1 of 4 items confirmed moved. Please review the remainder.");
        // Large counts are printed as plain digits, with no grouping separators.
        QTest::addRow("plain digits") << 1234 << 1234 << false
                                      << std::string(
                                             "1234 approved item(s) moved to Trash. A job well done, if I may say so.");
        QTest::addRow("nothing requested")
            << 0 << 0 << false << std::string("0 approved item(s) moved to Trash. A job well done, if I may say so.");
    }
    void summary() {
        QFETCH(int, moved);
        QFETCH(int, requested);
        QFETCH(bool, failed);
        QFETCH(std::string, expected);
        CleanupReceipt receipt;
        receipt.requestedCount = requested;
        // Only the number of moved names matters to summary; the names themselves never appear in
        // the expected text.
        for (int i = 0; i < moved; ++i) receipt.movedNames.push_back("item" + std::to_string(i));
        // The error text is not repeated in the summary; only its presence changes which sentence
        // is chosen.
        if (failed) receipt.errorDescription = "item: Permission denied";
        QCOMPARE(receipt.summary(), expected);
    }
};

// No application object is created, as these tests touch only plain values.
QTEST_APPLESS_MAIN(ModelTest)
#include "tst_radazar_model.moc"
