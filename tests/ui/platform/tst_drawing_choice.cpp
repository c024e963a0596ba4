// Which OpenGL renderers draw on the processor, so that the window draws
// with Qt Quick's software renderer instead.
#include <QtTest>

#include "DrawingChoice.h"

// Each row pairs a renderer string with whether it counts as drawing on the processor. A virtual
// renderer that forwards to a host's graphics card counts as hardware, and an empty string,
// meaning no OpenGL, counts as not software.
class DrawingChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void softwareRasterizers_data() {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::addRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::addRow("softpipe") << QByteArray("softpipe") << true;
        QTest::addRow("swrast") << QByteArray("Mesa DRI swrast") << true;
        QTest::addRow("classic software") << QByteArray("Software Rasterizer") << true;
        QTest::addRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::addRow("amd") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)")
                             << false;
        QTest::addRow("virgl, a host's GPU") << QByteArray("virgl (NVIDIA GeForce GTX 1080)") << false;
        QTest::addRow("no OpenGL") << QByteArray() << false;
    }
    void softwareRasterizers() {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(dustwane::drawing::isSoftwareRasterizer(renderer), software);
    }

    // The person's own choice of renderer stands.
    void givenBackendStands() {
        // Sets the variable for the rest of the process. With the variable already set, the
        // preference must come out false.
        qputenv("QT_QUICK_BACKEND", "software");
        QVERIFY(!dustwane::drawing::preferSoftwareWithoutGpu());
    }
};

QTEST_MAIN(DrawingChoiceTest)
#include "tst_drawing_choice.moc"
