// Every system symbol the screens name has an icon, and every icon exists.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

#include "SymbolTable.h"

using namespace dustwane;

// Every symbol name the window's QML and C++ write (the table itself aside).
static QStringList symbolsInTheScreens() {
    // Finds names assigned to symbol or icon properties, undotted ones included.
    const QRegularExpression literal(QStringLiteral(R"re((?:symbol|icon)\s*:\s*"([a-z0-9.]+)")re"));
    // Finds any quoted lowercase dotted literal, so names passed in C++ or inside expressions are
    // caught too. It also picks up file and resource names, which are filtered out below.
    const QRegularExpression quoted(QStringLiteral(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)+)")re"));
    QStringList found;
    // Walks every QML and C++ file under the source ui folder and its subfolders.
    QDirIterator it(QStringLiteral(DUSTWANE_SOURCE_DIR "/ui"), {QStringLiteral("*.qml"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // The table's own keys would all match the patterns and be reported as named by the
        // screens.
        if (file.fileName().endsWith(QLatin1String("/SymbolTable.cpp"))) continue;
        // A file that cannot be read aborts the run instead of quietly shrinking the list.
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& re : {literal, quoted}) {
            auto matches = re.globalMatch(text);
            while (matches.hasNext()) {
                const QString name = matches.next().captured(1);
                // Dotted literals that are file or resource names are not symbols.
                if (name.endsWith(QLatin1String(".qml")) || name.endsWith(QLatin1String(".svg")) ||
                    name.endsWith(QLatin1String(".json")) || name.endsWith(QLatin1String(".plist")) ||
                    name.endsWith(QLatin1String(".html")) || name.startsWith(QLatin1String("org.")) ||
                    name.startsWith(QLatin1String("io.")))
                    continue;
                found << name;
            }
        }
    }
    // Both patterns can match the same literal, so each name is kept once.
    found.removeDuplicates();
    return found;
}

class SymbolsTest : public QObject {
    Q_OBJECT

private slots:
    // Every symbol the screens name is in the table, and its icon exists and
    // takes the given colour.
    void everySymbolRendersInTheGivenColour() {
        const QStringList all = symbolsInTheScreens();
        // A name the screens are known to use must turn up, so a search that finds nothing cannot
        // pass.
        QVERIFY(all.contains(QStringLiteral("water.waves")));
        for (const QString& symbol : all) {
            QVERIFY2(symbols::find(symbol), qPrintable("unmapped symbol: " + symbol));
            QVERIFY2(QFile::exists(symbols::resourcePath(symbol)), qPrintable(symbol));
            const QByteArray svg = symbols::coloredSvg(symbol, QStringLiteral("#782b47"));
            // The colour must replace every currentColor, or the icon would not take the given
            // colour.
            QVERIFY2(svg.contains("#782b47") && !svg.contains("currentColor"), qPrintable(symbol));
            QSvgRenderer renderer(svg);
            QVERIFY2(renderer.isValid(), qPrintable(symbol));
        }
        // The icon licence may be packed into resources or only present in the source tree.
        QVERIFY(QFile::exists(QStringLiteral(":/dustwane/assets/icons/LICENSE-lucide.txt")) ||
                QFile::exists(QStringLiteral(DUSTWANE_SOURCE_DIR "/assets/icons/LICENSE-lucide.txt")));
    }

    // An unknown name yields an empty path and an empty SVG.
    void unknownSymbolHasNoIcon() {
        QVERIFY(symbols::resourcePath(QStringLiteral("no.such.symbol")).isEmpty());
        QVERIFY(symbols::coloredSvg(QStringLiteral("no.such.symbol"), QStringLiteral("#000000")).isEmpty());
    }
};

QTEST_MAIN(SymbolsTest)
#include "tst_symbols.moc"
