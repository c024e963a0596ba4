// The shared byte-size, count and name-order formats.
#include <QtTest>

#include "Formats.h"

using namespace dustwane;

class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    // Sizes use 1000-based units. Under 1000 bytes they are shown as bytes, KB are rounded to a
    // whole number, and MB take one decimal. GB and above take two decimals, trailing zeros are
    // dropped, and zero reads "Zero KB".
    void bytes_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << qint64(0) << "Zero KB";
        QTest::addRow("one") << qint64(1) << "1 byte";
        QTest::addRow("under a thousand") << qint64(999) << "999 bytes";
        QTest::addRow("one KB") << qint64(1'000) << "1 KB";
        QTest::addRow("KB rounds to whole") << qint64(1'499) << "1 KB";
        QTest::addRow("KB rounds half up") << qint64(1'500) << "2 KB";
        QTest::addRow("just under a MB") << qint64(999'499) << "999 KB";
        // 999,999 bytes would be 1000 KB after rounding, so the text moves up to 1 MB.
        QTest::addRow("rounds up into MB") << qint64(999'999) << "1 MB";
        QTest::addRow("one MB") << qint64(1'000'000) << "1 MB";
        QTest::addRow("MB one decimal") << qint64(1'234'567) << "1.2 MB";
        QTest::addRow("MB trailing zero dropped") << qint64(2'000'001) << "2 MB";
        // 999,950,000 is 999.95 MB, which rounds to 1000.0 at one decimal and so becomes 1 GB.
        QTest::addRow("rounds up into GB") << qint64(999'950'000) << "1 GB";
        QTest::addRow("one GB") << qint64(1'000'000'000) << "1 GB";
        QTest::addRow("GB two decimals") << qint64(1'234'567'890) << "1.23 GB";
        QTest::addRow("GB one trailing zero dropped") << qint64(1'500'000'000) << "1.5 GB";
        // 2,345,000,000,000 is 2.345 TB, rounded half up to 2.35.
        QTest::addRow("TB") << qint64(2'345'000'000'000) << "2.35 TB";
        // The largest qint64, about 9.22e18 bytes, is still within the units.
        QTest::addRow("largest") << std::numeric_limits<qint64>::max() << "9.22 EB";
        QTest::addRow("negative") << qint64(-1'234'567) << "-1.2 MB";
    }
    void bytes() {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(formats::bytes(count), text);
    }

    void counts() {
        // plain never groups; grouped uses the default locale, which main sets to C.
        QCOMPARE(formats::plain(1234567), QStringLiteral("1234567"));
        // The C locale of the test process groups with en_US.
        QCOMPARE(formats::grouped(1234567), QStringLiteral("1,234,567"));
    }

    // Sizes and grouped counts in the user's locale: its digits, decimal
    // separator and grouping; the unit names and "Zero KB" stay English.
    void inTheLocale_data() {
        // Each row gives a locale name, a byte count, its expected size text and its expected
        // grouped count.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("grouped");
        QTest::addRow("en_US") << "en_US" << qint64(1'234'567) << "1.2 MB"
                               << "1,234,567";
        QTest::addRow("de_DE") << "de_DE" << qint64(1'234'567) << "1,2 MB"
                               << "1.234.567";
        QTest::addRow("de_DE two decimals") << "de_DE" << qint64(1'234'567'890) << "1,23 GB"
                                            << "1.234.567.890";
        QTest::addRow("de_DE zero") << "de_DE" << qint64(0) << "Zero KB"
                                    << "0";
        QTest::addRow("de_DE bytes") << "de_DE" << qint64(999) << "999 bytes"
                                     << "999";
        QTest::addRow("fr_FR") << "fr_FR" << qint64(1'500'000'000) << "1,5 GB"
                               << "1\u202F500\u202F000\u202F000";
        QTest::addRow("de_CH") << "de_CH" << qint64(2'345'000'000'000) << "2.35 TB"
                               << "2’345’000’000’000";
        QTest::addRow("hi_IN lakh grouping") << "hi_IN" << qint64(1'234'567) << "1.2 MB"
                                             << "12,34,567";
        QTest::addRow("ar_EG digits") << "ar_EG" << qint64(1'234'567) << "١٫٢ MB"
                                      << "١٬٢٣٤٬٥٦٧";
    }
    void inTheLocale() {
        QFETCH(QString, locale);
        QFETCH(qint64, count);
        QFETCH(QString, size);
        QFETCH(QString, grouped);
        // Passing the locale explicitly keeps this test independent of the default locale.
        const QLocale chosen(locale);
        QCOMPARE(formats::bytes(count, chosen), size);
        QCOMPARE(formats::grouped(count, chosen), grouped);
    }

    // The default locale, as the desktop sets it, reaches every size.
    void followsTheDefaultLocale() {
        // Formats called without a locale follow QLocale's default, so setting it changes both the
        // decimal and the group separators.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(formats::bytes(3'500'000), QStringLiteral("3,5 MB"));
        QCOMPARE(formats::grouped(1'400), QStringLiteral("1.400"));
        // Restores the C default that main's environment gives.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(formats::bytes(3'500'000), QStringLiteral("3.5 MB"));
    }

    // In each row the first name must sort before the second.
    void nameOrder_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("2 before 10") << "build 2"
                                     << "build 10";
        QTest::addRow("case ignored") << "apple"
                                      << "Banana";
        QTest::addRow("case ignored, upper first") << "Apple"
                                                   << "banana";
        // Digits compare by value even when the case of the letters differs: 9 comes before 10.
        QTest::addRow("digits by value across case") << "Cache9"
                                                     << "cache10";
    }
    void nameOrder() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Both directions are checked, so the order holds either way round.
        QVERIFY(formats::compareNames(before, after) < 0);
        QVERIFY(formats::compareNames(after, before) > 0);
    }
};

// A hand-written main, so the environment is set before QCoreApplication reads the system locale.
int main(int argc, char** argv) {
    // Collation and grouping must not depend on the machine running the tests.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    // Formats need no GUI, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    FormatsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_formats.moc"
