/*
 * Checks where and in what colour the splash screen draws its status message. Each case shows the
 * splash over an 800 by 500 white picture, grabs it to an image and scans every pixel, treating
 * any non-white pixel as ink. The ink's bounding box, the count of ink pixels outside the message
 * rectangle and the count of pixels exactly in the ink colour decide the outcome. Together they
 * show whether the message stayed in its rectangle, took the requested alignment and was drawn
 * only in its latest colour.
 */
#include "rynsplashscreen.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

// The splash's message as drawn: pixel samples of a grab on a white picture.
class TestRynSplashScreen : public QObject
{
    Q_OBJECT

private:
    static QPixmap whitePicture()
    {
        QPixmap picture(800, 500);
        picture.fill(Qt::white);
        return picture;
    }

    // Pixels of the grab that are not white, and how many of them lie outside `box`
    // and have the colour `ink` (the glyphs' cores; anti-aliased edges are mixed).
    struct Ink
    {
        QRect bounds;
        int outside = 0;
        int inkCore = 0;
    };

    // Bounds grows by uniting one-pixel rectangles, so it stays an invalid empty QRect when the
    // grab is all white.
    static Ink inkOf(const QImage &image, const QRect &box, const QColor &ink)
    {
        Ink found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == QColor(Qt::white))
                    continue;
                found.bounds |= QRect(x, y, 1, 1);
                found.outside += box.contains(x, y) ? 0 : 1;
                // Only exact colour matches count, so anti-aliased edge pixels add to bounds and
                // outside but not to inkCore.
                found.inkCore += pixel == ink ? 1 : 0;
            }
        }
        return found;
    }

private Q_SLOTS:
    void messageInItsRectangle_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("side");
        QTest::newRow("centred") << int(Qt::AlignCenter) << "程序初始化..." << "centre";
        QTest::newRow("top left") << int(Qt::AlignLeft | Qt::AlignTop) << "程序初始化..." << "left";
        QTest::newRow("bottom right") << int(Qt::AlignRight | Qt::AlignBottom) << "检测更新中..." << "right";
        // This message is wider than the box; its ink must still stay inside the box, and
        // horizontal centring is only checked when the ink comes out narrower.
        QTest::newRow("wider than the box") << int(Qt::AlignCenter)
                                            << "程序初始化程序初始化程序初始化程序初始化" << "centre";
    }

    void messageInItsRectangle()
    {
        QFETCH(int, alignment);
        QFETCH(QString, message);
        QFETCH(QString, side);
        // The box spans x 300 to 499 and y 400 to 449, inside the 800 by 500 picture.
        const QRect box(300, 400, 200, 50);
        RynSplashScreen splash(whitePicture());
        splash.setMessageRect(box, alignment);
        splash.showStatusMessage(message, Qt::black);
        const Ink ink = inkOf(splash.grab().toImage(), box, Qt::black);

        QVERIFY(ink.bounds.isValid());
        QCOMPARE(ink.outside, 0);
        QVERIFY(ink.inkCore > 0);
        // A 16-pixel font: the glyphs stand no higher than about 16 rows.
        QVERIFY2(ink.bounds.height() <= 20, qPrintable(QString::number(ink.bounds.height())));
        QVERIFY(ink.bounds.height() >= 10);
        if (side == QLatin1String("left")) {
            // Top-left alignment allows at most 2 pixels of gap on the left and 6 above the ink;
            // bottom-right mirrors these tolerances.
            QVERIFY(ink.bounds.left() - box.left() <= 2);
            QVERIFY(ink.bounds.top() - box.top() <= 6);
        } else if (side == QLatin1String("right")) {
            QVERIFY(box.right() - ink.bounds.right() <= 2);
            QVERIFY(box.bottom() - ink.bounds.bottom() <= 6);
        } else {
            QVERIFY(qAbs(ink.bounds.center().y() - box.center().y()) <= 3);
            // With a 200-pixel box this check runs only when the ink is under 196 pixels wide, so
            // a clipped message skips it.
            if (ink.bounds.width() < box.width() - 4)
                QVERIFY(qAbs(ink.bounds.center().x() - box.center().x()) <= 3);
        }
    }

    void eachMessageInItsColour()
    {
        const QRect box(300, 400, 200, 50);
        RynSplashScreen splash(whitePicture());
        splash.setMessageRect(box, Qt::AlignCenter);
        splash.showStatusMessage(QStringLiteral("程序初始化.  "), Qt::red);
        QVERIFY(inkOf(splash.grab().toImage(), box, Qt::red).inkCore > 0);

        splash.showStatusMessage(QStringLiteral("程序初始化.. "), Qt::blue);
        // A repaint draws the last message again, in its own colour only.
        splash.repaint();
        const QImage image = splash.grab().toImage();
        QVERIFY(inkOf(image, box, Qt::blue).inkCore > 0);
        // Not one exactly red pixel may remain, so the repaint must replace the first message
        // rather than draw over it.
        QCOMPARE(inkOf(image, box, Qt::red).inkCore, 0);
        // Calling message() through a QSplashScreen reference checks the text the base class
        // itself holds, trailing space included.
        QCOMPARE(static_cast<QSplashScreen &>(splash).message(), QStringLiteral("程序初始化.. "));
    }
};

QTEST_MAIN(TestRynSplashScreen)
#include "tst_rynsplashscreen.moc"
