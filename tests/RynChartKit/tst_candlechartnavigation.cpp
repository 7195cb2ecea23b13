// The K-line crosshair and navigation: zoom keys, arrow keys and scrolling, the crosshair
// under the mouse and its modes.
#include "candlechartinfo.h"
#include "candlechartmath.h"
#include "candlechartview.h"
#include "lumoaxisrect.h"
#include "lumocrosshair.h"
#include "lumofontsubstitutes.h"
#include "lumoitemtext.h"
#include "standinkline.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtMath>
#include <QtTest>

namespace {

QList<double> tickKeys(QCPAxis *axis)
{
    auto ticker = axis->ticker().dynamicCast<QCPAxisTickerText>();
    return ticker ? ticker->ticks().keys() : QList<double>();
}

QPair<double, double> windowOf(const CandleChartView &view)
{
    return {view.dateAxis()->range().lower, view.dateAxis()->range().upper};
}

bool isBlack(const QImage &image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

// The column runs of `image` within `band` that hold anything but black, runs closer than
// `gap` pixels joined: each label of an axis is one run.
QList<QPair<int, int>> inkRuns(const QImage &image, const QRect &band, int gap)
{
    QList<QPair<int, int>> runs;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool ink = false;
        for (int y = band.top(); y <= band.bottom() && !ink; ++y)
            ink = !isBlack(image, x, y);
        if (!ink)
            continue;
        if (!runs.isEmpty() && x - runs.last().second <= gap)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

// The columns in which two images of one size differ within `band`, first and last.
QPair<int, int> differingColumns(const QImage &a, const QImage &b, const QRect &band)
{
    QPair<int, int> span(-1, -1);
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                span.first = span.first < 0 ? x : span.first;
                span.second = x;
                break;
            }
        }
    }
    return span;
}

// A shown, focused view with a series of `candles`, anchored at its newest candles.
struct FocusedView
{
    CandleChartView view;
    explicit FocusedView(int candles)
    {
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setKLineInfo(StandInKLine::series(candles));
        view.adjust_axis_date_range();
        view.setFocus();
        QVERIFY(view.hasFocus());
    }
    ~FocusedView()
    {
        // The window width lasts for the run: leave it as it was.
        while (CandleChartView::visibleCandles() > 136)
            QTest::keyClick(&view, Qt::Key_Up);
        while (CandleChartView::visibleCandles() < 136)
            QTest::keyClick(&view, Qt::Key_Down);
    }
    QPoint pixelOf(double key, double price) const
    {
        return QPoint(qRound(view.dateAxis()->coordToPixel(key)), qRound(view.priceAxis()->coordToPixel(price)));
    }
};

} // namespace

class TestCandleChartNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomKeys()
    {
        FocusedView shown(1000);
        CandleChartView &view = shown.view;
        QCOMPARE(windowOf(view), qMakePair(863.5, 999.5));
        QCOMPARE(view.currentCrosshairIndex(), 864);
        const QList<int> in = {68, 34, 17, 17};
        for (int expected : in) {
            QTest::keyClick(&view, Qt::Key_Up);
            QCOMPARE(CandleChartView::visibleCandles(), expected);
            QCOMPARE(windowOf(view), qMakePair(999.5 - expected, 999.5));
            QVERIFY(view.currentCrosshairIndex() > 999.5 - expected);
        }
        QList<int> out;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(&view, Qt::Key_Down);
            out << CandleChartView::visibleCandles();
        }
        QCOMPARE(out, QList<int>({34, 68, 136, 272, 544, 1088, 2176, 4352, 8704, 17408, 34816, 34816}));
        // Wider than the series: from the first candle on.
        QCOMPARE(windowOf(view), qMakePair(-0.5, 34815.5));
        QVERIFY(view.currentCrosshairIndex() >= 0 && view.currentCrosshairIndex() <= 999);
    }

    // Zooming re-anchors at the newest candles whatever the window showed.
    void zoomReanchors()
    {
        FocusedView shown(1000);
        CandleChartView &view = shown.view;
        view.dateAxis()->setRange(99.5, 235.5);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(windowOf(view), qMakePair(931.5, 999.5));
    }

    void arrowKeys()
    {
        FocusedView shown(300);
        CandleChartView &view = shown.view;
        QCOMPARE(windowOf(view), qMakePair(163.5, 299.5));
        QCOMPARE(view.currentCrosshairIndex(), 164);
        QVERIFY(!view.isCrossLineVisible());

        // The first arrow shows the whole crosshair; the window stays while inside it.
        QTest::keyClick(&view, Qt::Key_Right);
        QVERIFY(view.isCrossLineVisible());
        QVERIFY(view.isCrossInfoImageVisible());
        QCOMPARE(view.currentCrosshairIndex(), 165);
        QCOMPARE(windowOf(view), qMakePair(163.5, 299.5));
        QCOMPARE(view.indicatorAxisRect()->crossXTimeStr(), view.candleMap().value(165).readableDate);
        QCOMPARE(view.priceAxisRect()->crossLinePoint().x(), view.dateAxis()->coordToPixel(165));

        // Left over the window's left edge scrolls it one candle; the dates follow.
        QTest::keyClick(&view, Qt::Key_Left);
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(view.currentCrosshairIndex(), 163);
        QCOMPARE(windowOf(view), qMakePair(162.5, 298.5));
        QCOMPARE(tickKeys(view.dateAxis()).first(), 163.0);

        // Right to the last candle, which scrolls back; a further Right does nothing.
        for (int i = 0; i < 200; ++i)
            QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentCrosshairIndex(), 299);
        QCOMPARE(windowOf(view), qMakePair(163.5, 299.5));

        // Left down to candle 0; a further Left does nothing.
        for (int i = 0; i < 400; ++i)
            QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(view.currentCrosshairIndex(), 0);
        QCOMPARE(windowOf(view), qMakePair(-0.5, 135.5));
        QCOMPARE(tickKeys(view.dateAxis()).first(), 0.0);
    }

    // A shorter series of the same page (no anchoring): the keys bring the crosshair back
    // to the last candle before using it.
    void crosshairBeyondShorterSeries()
    {
        FocusedView shown(300);
        CandleChartView &view = shown.view;
        for (int i = 0; i < 200; ++i)
            QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentCrosshairIndex(), 299);
        view.setKLineInfo(StandInKLine::series(40, 3));
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentCrosshairIndex(), 39);
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(view.currentCrosshairIndex(), 38);
        QCOMPARE(view.indicatorAxisRect()->crossXTimeStr(), view.candleMap().value(38).readableDate);
    }

    void mouseSnapsToTheClose_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<int>("snapped"); // -1: keeps the pointer's y
        QTest::addColumn<int>("index");
        QTest::newRow("over a candle") << 17.2 << 17 << 17;
        QTest::newRow("over the first") << 0.0 << 0 << 0;
        QTest::newRow("left of the first") << -0.8 << -1 << 0;
        QTest::newRow("right of the last") << 80.0 << -1 << 39;
    }

    void mouseSnapsToTheClose()
    {
        QFETCH(double, key);
        QFETCH(int, snapped);
        QFETCH(int, index);
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        QCOMPARE(windowOf(view), qMakePair(-0.5, 135.5));
        const QPoint pointer(qRound(view.dateAxis()->coordToPixel(key)), 300);
        QTest::mouseMove(&view, pointer);
        const QPointF cross = view.priceAxisRect()->crossLinePoint();
        const RynQzKLineItem &candle = view.candleMap().value(index);
        QCOMPARE(view.currentCrosshairIndex(), index);
        QCOMPARE(cross.x(), view.dateAxis()->coordToPixel(snapped < 0 ? index : snapped));
        QCOMPARE(cross.y(), snapped < 0 ? 300.0 : view.priceAxis()->coordToPixel(candle.end));
        // Every rect gets the same point; the date of that candle, its legends and picture.
        for (LumoAxisRect *rect : view.lumoAxisRects())
            QCOMPARE(rect->crossLinePoint(), cross);
        QCOMPARE(view.indicatorAxisRect()->crossXTimeStr(), candle.readableDate);
        QCOMPARE(view.maLegendItem()->text(),
                 CandleChartMath::maLegend(candle.MA5, candle.MA10, candle.MA20, candle.MA30, candle.MA60));
        QCOMPARE(view.volumeLegendItem()->text(), CandleChartMath::volumeLegend(candle.qty, int(candle.VOL5), int(candle.VOL10)));
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(candle.DIFF, candle.DEA));
        // The box's picture, at least of the size the view gives the box (larger where the
        // platform's font needs more room).
        const QSize picture = view.priceTitleAxisRect()->crossInfoImage().size();
        QCOMPARE(picture, view.findChild<CandleChartInfo *>()->size());
        QVERIFY(picture.width() >= 83 && picture.height() >= 311);
    }

    // After the keys moved the crosshair, the mouse over its candle takes it back there.
    void mouseTakesTheCrosshairBackFromTheKeys()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        const QPoint over10 = shown.pixelOf(10, view.candleMap().value(10).end);
        QTest::mouseMove(&view, over10);
        QCOMPARE(view.currentCrosshairIndex(), 10);
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentCrosshairIndex(), 11);
        QTest::mouseMove(&view, over10 + QPoint(1, 1));
        QCOMPARE(view.currentCrosshairIndex(), 10);
        QCOMPARE(view.priceAxisRect()->crossLinePoint().x(), view.dateAxis()->coordToPixel(10));
        QCOMPARE(view.indicatorAxisRect()->crossXTimeStr(), view.candleMap().value(10).readableDate);
    }

    // After a switch of indicator the legend reads zeros or "--" until the next crosshair
    // update: a move within the same candle is one.
    void moveAfterSwitchFillsTheIndicatorLegend()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        const RynQzKLineItem candle = view.candleMap().value(10);
        const QPoint over10 = shown.pixelOf(10, candle.end);
        QTest::mouseMove(&view, over10);
        view.showKDJ();
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::kdjResetLegend());
        QTest::mouseMove(&view, over10 + QPoint(0, 5));
        QCOMPARE(view.indicatorLegendItem()->text(),
                 CandleChartMath::kdjLegend(candle.KDJ_K, candle.KDJ_D, candle.KDJ_J));
        view.showMACD();
        QTest::mouseMove(&view, over10);
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(candle.DIFF, candle.DEA));
    }

    // A series not loaded empties the panes: no candle of the one before stays under the
    // crosshair, in its picture, date or legends.
    void emptiedSeriesTakesTheCrosshairAlong()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, shown.pixelOf(10, view.candleMap().value(10).end));
        QVERIFY(!view.priceTitleAxisRect()->crossInfoImage().isNull());
        const QRect box = view.priceTitleAxisRect()->crosshair()->infoImageRect();
        view.setKLineInfo(RynQzKLineInfo());
        for (LumoAxisRect *rect : view.lumoAxisRects()) {
            QVERIFY(rect->crossInfoImage().isNull());
            QCOMPARE(rect->crossXTimeStr(), QString());
            QCOMPARE(rect->crossLinePoint(), QPointF(0, 0));
        }
        QCOMPARE(view.maLegendItem()->text(), CandleChartMath::maLegend(0, 0, 0, 0, 0));
        QCOMPARE(view.volumeLegendItem()->text(), CandleChartMath::volumeLegend(0, 0, 0));
        QCOMPARE(view.indicatorLegendItem()->text(), CandleChartMath::macdLegend(0, 0));
        // Nothing of the picture's cyan captions is drawn where it stood.
        const QImage drawn = view.grab().toImage().copy(box);
        int cyan = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                cyan += drawn.pixelColor(x, y) == QColor(Qt::cyan);
        QCOMPARE(cyan, 0);
        // The series back: the mouse shows its candle again.
        view.setKLineInfo(StandInKLine::series(40));
        QTest::mouseMove(&view, shown.pixelOf(12, view.candleMap().value(12).end));
        QCOMPARE(view.indicatorAxisRect()->crossXTimeStr(), view.candleMap().value(12).readableDate);
        QVERIFY(!view.priceTitleAxisRect()->crossInfoImage().isNull());
    }

    void clickTogglesLineAndPicture()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        const QPoint at = shown.pixelOf(10, view.candleMap().value(10).end);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(view.isCrossLineVisible());
        QVERIFY(view.isCrossInfoImageVisible());
        QVERIFY(view.isCrossXTimeStrVisible());
        for (LumoAxisRect *rect : {view.priceAxisRect(), view.volumeAxisRect(), view.indicatorAxisRect()})
            QVERIFY(rect->crossLineVisible());
        QVERIFY(!view.priceTitleAxisRect()->crossLineVisible());
        QVERIFY(view.priceTitleAxisRect()->crossInfoImageVisible());
        QVERIFY(!view.priceAxisRect()->crossInfoImageVisible());
        QVERIFY(view.indicatorAxisRect()->crossXTimeStrVisible());
        QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, at);
        QVERIFY(!view.isCrossLineVisible());
        QVERIFY(!view.isCrossInfoImageVisible());
        QVERIFY(view.isCrossXTimeStrVisible());
    }

    // The info picture hangs from the price title row over the price pane, whole (the pane
    // tall enough for the box at the platform's font, which is larger than the client's).
    void pictureDrawnWhole()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        view.resize(1000, 900);
        QCoreApplication::sendPostedEvents();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, shown.pixelOf(30, view.candleMap().value(30).end));
        const QRect box = view.priceTitleAxisRect()->crosshair()->infoImageRect();
        QVERIFY(box.bottom() > view.priceTitleAxisRect()->outerRect().bottom() + 200);
        const QImage drawn = view.grab().toImage();
        const QImage picture = view.priceTitleAxisRect()->crossInfoImage().toImage().convertToFormat(drawn.format());
        QCOMPARE(drawn.copy(box), picture);
    }

    // In a short view the picture keeps its size: it reaches down over the panes below the
    // price pane, whole inside the chart, drawn above the cross lines there.
    void pictureDrawnWholeInAShortView()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        view.resize(1000, 480);
        QCoreApplication::sendPostedEvents();
        const QRect prices = view.priceAxisRect()->rect();
        // Right of the last candle the cross keeps the pointer's height: its horizontal
        // line runs through the price pane, under the picture.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(qRound(view.dateAxis()->coordToPixel(80)), prices.center().y()));
        const QRect box = view.priceTitleAxisRect()->crosshair()->infoImageRect();
        QCOMPARE(view.priceAxisRect()->crossLinePoint().y(), double(prices.center().y()));
        QVERIFY(box.top() < prices.center().y() && box.bottom() > prices.center().y());
        const QRect chart = view.priceTitleAxisRect()->rect().united(view.indicatorAxisRect()->rect());
        QVERIFY2(chart.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8 price %9")
                                                     .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                     .arg(chart.x()).arg(chart.y()).arg(chart.width()).arg(chart.height()).arg(prices.height())));
        QVERIFY(box.bottom() > prices.bottom());
        const QPixmap picture = view.priceTitleAxisRect()->crossInfoImage();
        QCOMPARE(box.size(), picture.size() / picture.devicePixelRatio());
        const QImage drawn = view.grab().toImage();
        QCOMPARE(drawn.copy(box), picture.toImage().convertToFormat(drawn.format()));
    }

    // The info picture keeps off the legends' texts of the three title rows, on either side
    // of the cross, where the view is tall enough to leave them room.
    void pictureLeavesTheLegendRowsClear_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("height");
        QTest::newRow("cross on the right, picture on the left") << 35 << 700;
        QTest::newRow("cross on the left, picture on the right") << 5 << 700;
        QTest::newRow("tall view, cross on the right") << 35 << 900;
        QTest::newRow("tall view, cross on the left") << 5 << 900;
    }
    void pictureLeavesTheLegendRowsClear()
    {
        QFETCH(int, key);
        QFETCH(int, height);
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        view.resize(1000, height);
        QCoreApplication::sendPostedEvents();
        const QPoint at = shown.pixelOf(key, view.candleMap().value(key).end);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(view.isCrossInfoImageVisible());
        const QImage withPicture = view.grab().toImage();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!view.isCrossInfoImageVisible());
        const QImage without = view.grab().toImage();
        for (LumoItemText *legend : {view.maLegendItem(), view.volumeLegendItem(), view.indicatorLegendItem()}) {
            const QRect row = legend->clipAxisRect()->rect();
            const QRect text(row.topLeft(), QSize(qCeil(legend->richTextSize().width()) + 1, row.height()));
            QCOMPARE(withPicture.copy(text), without.copy(text));
        }
        QVERIFY(withPicture != without);
    }

    // Every text of the info picture is whole, at the client's font, at that font on a screen
    // of 120 dots per inch (the widgets keep their pixels, the text grows) and at the
    // platform's own font, also with figures of the widest kind.
    void pictureTextsWhole_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("wide"); // the candle's figures as wide as they come
        QFont client(lumoSubstituteFamily(), 10);
        client.setWeight(57);
        QFont larger = client;
        larger.setPointSizeF(12.5);
        QTest::newRow("client's font") << client << false;
        QTest::newRow("client's font, wide figures") << client << true;
        QTest::newRow("client's font at 120 dpi") << larger << false;
        QTest::newRow("client's font at 120 dpi, wide figures") << larger << true;
        QTest::newRow("platform's font") << QApplication::font() << false;
        QTest::newRow("platform's font, wide figures") << QApplication::font() << true;
    }
    void pictureTextsWhole()
    {
        QFETCH(QFont, font);
        QFETCH(bool, wide);
        const QFont before = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        QApplication::setFont(font);
        RynQzKLineInfo series = StandInKLine::series(40, 11, QDate(2026, 11, 2));
        if (wide) {
            RynQzKLineItem &last = series.list.last();
            last.before = 1000;
            last.frist = last.min = 9999.99;
            last.max = last.end = 99999.99;
            last.qty = 2000000000;
            last.amount = 9876543210.12;
            last.turnover = 100;
        }
        CandleChartView view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setKLineInfo(series);
        view.adjust_axis_date_range();
        const int key = view.candleMap().lastKey();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(qRound(view.dateAxis()->coordToPixel(key)), view.priceAxisRect()->rect().center().y()));
        QVERIFY(view.isCrossInfoImageVisible());

        auto *box = view.findChild<CandleChartInfo *>();
        QVERIFY(box);
        const QPixmap picture = view.priceTitleAxisRect()->crossInfoImage();
        QCOMPARE(picture.size() / picture.devicePixelRatio(), box->size());
        QCOMPARE(box->labelTime->text(), QString(view.candleMap().value(key).readableDate).remove('-'));
        const QRect inside = box->contentsRect();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect().translated(label->pos());
            const QString what = QStringLiteral("%1 \"%2\" is %3x%4, in %5x%6 at %7,%8 of a box inside %9x%10")
                                     .arg(label->objectName(), label->text())
                                     .arg(metrics.horizontalAdvance(label->text()))
                                     .arg(metrics.tightBoundingRect(label->text()).height())
                                     .arg(room.width())
                                     .arg(room.height())
                                     .arg(room.x())
                                     .arg(room.y())
                                     .arg(inside.width())
                                     .arg(inside.height());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width(), qPrintable(what));
            // The line of text starts at the top of the room, or is centred in it (the
            // captions): its ink stays inside the room, half a pixel of rounding allowed.
            const qreal line = label->alignment() & Qt::AlignVCenter
                                   ? room.top() + (room.height() - metrics.height()) / 2.0
                                   : room.top();
            const QRectF ink = QRectF(metrics.tightBoundingRect(label->text())).translated(0, line + metrics.ascent());
            QVERIFY2(ink.top() >= room.top() - 0.5 && ink.bottom() <= room.top() + room.height() + 0.5,
                     qPrintable(what + QStringLiteral(", ink %1 to %2").arg(ink.top()).arg(ink.bottom())));
            QVERIFY2(inside.contains(room), qPrintable(what));
        }
    }

    // The date box under the indicator pane hides a date label whole or not at all: no
    // stub of a label stays beside it.
    void dateBoxLeavesNoStubOfALabel_data()
    {
        QTest::addColumn<int>("zoomOuts");
        QTest::addColumn<double>("where"); // steps of the labels after the first; -1 the last candle
        QTest::newRow("first candle") << 0 << 0.0;
        QTest::newRow("a quarter step in") << 0 << 0.25;
        QTest::newRow("between two labels") << 0 << 0.5;
        QTest::newRow("beside the second label") << 0 << 1.3;
        QTest::newRow("last candle") << 0 << -1.0;
        QTest::newRow("first candle, zoomed out") << 8 << 0.0;
    }
    void dateBoxLeavesNoStubOfALabel()
    {
        QFETCH(int, zoomOuts);
        QFETCH(double, where);
        FocusedView shown(300);
        CandleChartView &view = shown.view;
        for (int i = 0; i < zoomOuts; ++i)
            QTest::keyClick(&view, Qt::Key_Down);
        const QList<double> ticks = tickKeys(view.dateAxis());
        QVERIFY(!ticks.isEmpty());
        const double step = ticks.size() > 1 ? ticks.at(1) - ticks.at(0) : 0;
        const int key = where < 0 ? view.candleMap().lastKey() : qRound(ticks.at(0) + where * step);
        QVERIFY(view.candleMap().contains(key));
        view.moveCrosshairToIndex(key);
        view.replot();
        QVERIFY(view.isCrossXTimeStrVisible());
        const QImage withBox = view.grab().toImage();
        view.setCrossXTimeStrVisible(false);
        view.replot();
        const QImage without = view.grab().toImage();

        const QRect pane = view.indicatorAxisRect()->rect();
        const QRect band(0, pane.bottom() + 2, view.width(), view.height() - pane.bottom() - 2);
        const QPair<int, int> covered = differingColumns(withBox, without, band);
        QVERIFY(covered.first >= 0);
        const QList<QPair<int, int>> labels = inkRuns(without, band, 5);
        QVERIFY(!labels.isEmpty());
        for (const QPair<int, int> &label : labels) {
            const bool inside = label.first >= covered.first && label.second <= covered.second;
            const bool outside = label.second < covered.first || label.first > covered.second;
            QVERIFY2(inside || outside, qPrintable(QStringLiteral("label %1..%2, box %3..%4")
                                                       .arg(label.first).arg(label.second)
                                                       .arg(covered.first).arg(covered.second)));
        }
    }

    // A move repaints only where the crosshair was and is: what the screen shows then
    // matches a full drawing, with nothing left behind.
    void movesLeaveNothingBehind()
    {
        FocusedView shown(300);
        CandleChartView &view = shown.view;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, shown.pixelOf(200, 10));
        for (int key : {290, 170, 250, 180}) {
            QTest::mouseMove(&view, shown.pixelOf(key, view.candleMap().value(key).end + 0.3));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        QTest::keyClick(&view, Qt::Key_Right);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const QImage screen = view.screen()->grabWindow(view.winId()).toImage();
        const QImage full = view.grab().toImage();
        QCOMPARE(screen.convertToFormat(full.format()).copy(full.rect()), full);
    }

    void modesSavedAndRestored()
    {
        FocusedView shown(40);
        CandleChartView &view = shown.view;
        view.showCrosshair();
        view.pushAndClearChartViewMode();
        for (LumoAxisRect *rect : view.lumoAxisRects()) {
            QVERIFY(!rect->crossLineVisible());
            QVERIFY(!rect->crossXTimeStrVisible());
            QVERIFY(!rect->crossInfoImageVisible());
        }
        view.popChartViewMode();
        QVERIFY(view.isCrossLineVisible());
        QVERIFY(view.isCrossInfoImageVisible());
        QVERIFY(view.indicatorAxisRect()->crossXTimeStrVisible());
    }

    // A click on the view takes the keys from wherever they were, so the arrow keys reach
    // the view from then on.
    void clickGivesTheKeys()
    {
        QWidget page;
        QLineEdit elsewhere(&page);
        CandleChartView *view = new CandleChartView(&page);
        view->setGeometry(0, 30, 1000, 700);
        page.resize(1000, 730);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        view->setKLineInfo(StandInKLine::series(40));
        view->adjust_axis_date_range();
        elsewhere.setFocus();
        QVERIFY(elsewhere.hasFocus());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(qRound(view->dateAxis()->coordToPixel(10)), 300));
        QVERIFY(view->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(view->currentCrosshairIndex(), 11);
    }

    // Nothing loaded: keys, clicks and moves change nothing.
    void emptySeriesIgnoresInput()
    {
        CandleChartView view;
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        view.adjust_axis_date_range();
        QTest::keyClick(&view, Qt::Key_Up);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QCOMPARE(CandleChartView::visibleCandles(), 136);
        QCOMPARE(view.currentCrosshairIndex(), 0);
        QVERIFY(!view.isCrossLineVisible());
        QCOMPARE(windowOf(view), qMakePair(-0.5, 135.5));
    }
};

QTEST_MAIN(TestCandleChartNavigation)
#include "tst_candlechartnavigation.moc"
