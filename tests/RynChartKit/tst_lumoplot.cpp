// The plotting layer: crosshair parts per axis rect, one colour per tick
// label, the visible candles of a candlestick series and rich-text items.
#include "lumoaxis.h"
#include "lumoaxisrect.h"
#include "lumocrosshair.h"
#include "lumocustomplot.h"
#include "lumofinancial.h"
#include "lumoitemtext.h"

#include <QtTest>

namespace {

// Counts the pixels in `area`, clipped to the image, whose RGB equals the colour's; the 0xFFFFFF
// mask ignores alpha.
int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect box = area.intersected(image.rect());
    const QRgb wanted = color.rgb();
    int n = 0;
    // The bounds are inclusive because QRect's bottom() and right() name the last row and column.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++n;
        }
    }
    return n;
}

// A graph that counts how often it is drawn.
class CountingGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;
    // Tests compare this count before and after a crosshair-only repaint to prove the series was
    // not redrawn.
    int draws = 0;

protected:
    void draw(QCPPainter *painter) override
    {
        ++draws;
        QCPGraph::draw(painter);
    }
};

// A black plot with one crosshair rect, fixed margins and no grids, shown at 400 x 300.
struct BlackPlot
{
    LumoCustomPlot plot;
    LumoAxisRect *rect = nullptr;

    BlackPlot()
    {
        // Clearing removes the default axis rect, so the LumoAxisRect added next is the only one
        // and is owned by the layout.
        plot.plotLayout()->clear();
        rect = new LumoAxisRect(&plot);
        plot.plotLayout()->addElement(0, 0, rect);
        plot.setBackground(Qt::black);
        rect->setAutoMargins(QCP::msNone);
        // Fixed margins in a 400 x 300 plot give the rect x 80..379 and y 20..259, which the pixel
        // checks rely on.
        rect->setMargins(QMargins(80, 20, 20, 40));
        // Grids, axis lines, ticks and labels are hidden, so only the crosshair and each test's
        // own content leave colour on the black background.
        for (QCPAxis *axis : rect->axes()) {
            axis->grid()->setVisible(false);
            axis->setBasePen(Qt::NoPen);
            axis->setTickPen(Qt::NoPen);
            axis->setSubTickPen(Qt::NoPen);
            axis->setTickLabels(false);
        }
        // The line is magenta and the text boxes blue, so a pixel's colour shows which crosshair
        // part drew it.
        rect->crosshair()->setLinePen(QPen(QColor(255, 0, 255), 1));
        rect->crosshair()->setTextBoxBrush(QColor(0, 0, 255));
        rect->crosshair()->setTextBoxPen(QPen(QColor(0, 0, 255)));
        plot.resize(400, 300);
        // The plot is shown so that qWaitForWindowExposed and grab() work on a real window.
        plot.show();
    }
};

} // namespace

class TestLumoPlot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultAxesAreColourAxes()
    {
        LumoCustomPlot plot;
        // The rect is created before the layout is cleared, so clearing removes only the default
        // rect.
        auto *rect = new LumoAxisRect(&plot);
        plot.plotLayout()->clear();
        plot.plotLayout()->addElement(0, 0, rect);
        QCOMPARE(rect->axes().size(), 4);
        for (QCPAxis *axis : rect->axes())
            QVERIFY(qobject_cast<LumoAxis *>(axis));
        QVERIFY(rect->axis(QCPAxis::atBottom)->visible());
        QVERIFY(rect->axis(QCPAxis::atLeft)->visible());
        QVERIFY(!rect->axis(QCPAxis::atTop)->visible());
        QVERIFY(!rect->axis(QCPAxis::atRight)->visible());
        // Only the added rect is listed, because the default one was cleared away.
        QCOMPARE(plot.lumoAxisRects(), QList<LumoAxisRect *>{rect});
        QVERIFY(plot.crosshairLayer());
        // A buffered layer lets the crosshair repaint on its own, without the layers below it.
        QCOMPARE(plot.crosshairLayer()->mode(), QCPLayer::lmBuffered);
        QCOMPARE(rect->crosshair()->layer(), plot.crosshairLayer());
        // Above every other layer.
        QCOMPARE(plot.layer(plot.layerCount() - 1), plot.crosshairLayer());
    }

    void crosshairStartsSwitchedOff()
    {
        LumoCustomPlot plot;
        // This rect is never placed in the layout; it only stores the crosshair state.
        LumoAxisRect rect(&plot);
        QVERIFY(!rect.crossLineVisible());
        QVERIFY(!rect.crossYValueStrVisible());
        QVERIFY(!rect.crossXTimeStrVisible());
        QVERIFY(!rect.crossInfoImageVisible());
        // The setters only store values; none of them switches a part on.
        rect.setCrossLinePoint(QPointF(3, 4));
        rect.setCrossYValueStr("10.25");
        rect.setCrossXTimeStr("10:30");
        QCOMPARE(rect.crossLinePoint(), QPointF(3, 4));
        QCOMPARE(rect.crossYValueStr(), QString("10.25"));
        QCOMPARE(rect.crossXTimeStr(), QString("10:30"));
    }

    void tickLabelsTakeOneColourEach()
    {
        BlackPlot p;
        LumoAxis *left = p.rect->lumoAxis(QCPAxis::atLeft);
        QVERIFY(left);
        left->setTickLabels(true);
        // A large, heavy font gives each label enough pixels to pass the greater-than-10 counts.
        QFont big("WenQuanYi Micro Hei", 18, QFont::Black);
        left->setTickLabelFont(big);
        left->setTickLabelColor(Qt::white);
        // With the range 0..4, the three ticks fall at 1, 2 and 3, inside the axis.
        left->setRange(0, 4);
        QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
        // Same text twice: a shared label cache must not give both one colour.
        ticker->addTick(1, "2.00%");
        ticker->addTick(2, "0.00%");
        ticker->addTick(3, "2.00%");
        left->setTicker(ticker);
        const QColor green(0, 255, 0), white(255, 255, 255), red(255, 0, 0);
        // Colours go by index into the tick vector: index 0 (tick 1) is green, index 1 (tick 2) is
        // white and index 2 (tick 3) is red.
        left->setTickVectorLabelColors({green, white, red});
        left->setUserExtendLabelColor(true);
        QVERIFY(left->userExtendLabelColor());
        QCOMPARE(left->tickLabelColorAt(0), green);
        QCOMPARE(left->tickLabelColorAt(2), red);
        QCOMPARE(left->tickLabelColorAt(3), white); // past the vector: the axis colour
        QVERIFY(QTest::qWaitForWindowExposed(&p.plot));
        p.plot.replot();
        const QImage image = p.plot.grab().toImage();
        // A 16-pixel-high strip across the 80-pixel left margin, centred on the tick's pixel row.
        auto band = [&](double value) {
            const int y = int(left->coordToPixel(value));
            return QRect(0, y - 8, 80, 16);
        };
        QVERIFY(countColor(image, band(1), green) > 10);
        // The first "2.00%" must not borrow the red of the later label with the same text.
        QCOMPARE(countColor(image, band(1), red), 0);
        QVERIFY(countColor(image, band(2), white) > 10);
        QCOMPARE(countColor(image, band(2), green) + countColor(image, band(2), red), 0);
        QVERIFY(countColor(image, band(3), red) > 10);
        QCOMPARE(countColor(image, band(3), green), 0);

        // Switched off, every label takes the axis colour.
        left->setUserExtendLabelColor(false);
        p.plot.replot();
        const QImage plain = p.plot.grab().toImage();
        // The whole left margin is checked, so no tick keeps a per-label colour.
        QCOMPARE(countColor(plain, QRect(0, 0, 80, 300), green), 0);
        QCOMPARE(countColor(plain, QRect(0, 0, 80, 300), red), 0);
        QVERIFY(countColor(plain, band(1), white) > 10);
        QVERIFY(countColor(plain, band(3), white) > 10);
    }

    void onlySwitchedOnCrosshairPartsAreDrawn_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("picture");
        // The rows are all parts off, each part alone, and all parts on.
        QTest::newRow("none") << false << false << false << false;
        QTest::newRow("line") << true << false << false << false;
        QTest::newRow("value text") << false << true << false << false;
        QTest::newRow("time text") << false << false << true << false;
        QTest::newRow("picture") << false << false << false << true;
        QTest::newRow("all") << true << true << true << true;
    }
    void onlySwitchedOnCrosshairPartsAreDrawn()
    {
        QFETCH(bool, line);
        QFETCH(bool, value);
        QFETCH(bool, time);
        QFETCH(bool, picture);
        BlackPlot p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.plot));
        // The picture is filled solid green, so its pixels cannot come from the magenta line or
        // the blue text boxes.
        QPixmap info(40, 60);
        info.fill(QColor(0, 255, 0));
        // Rect area: x 80..379, y 20..259. The point sits left of its centre, so the
        // picture goes to the top right.
        const QPoint point(150, 200);
        p.rect->setCrossLinePoint(point);
        p.rect->setCrossYValueStr("12.34");
        p.rect->setCrossXTimeStr("10:30");
        p.rect->setCrossInfoImage(info);
        p.rect->setCrossLineVisible(line);
        p.rect->setCrossYValueStrVisible(value);
        p.rect->setCrossXTimeStrVisible(time);
        p.rect->setCrossInfoImageVisible(picture);
        p.plot.replot();
        const QImage image = p.plot.grab().toImage();
        const QColor magenta(255, 0, 255), blue(0, 0, 255), green(0, 255, 0);

        // Cross lines: samples on the vertical and the horizontal line, away from the rest.
        QCOMPARE(image.pixelColor(150, 40) == magenta, line);
        // (150, 40) lies on the vertical line above the point, and (300, 200) lies on the
        // horizontal line to its right.
        QCOMPARE(image.pixelColor(300, 200) == magenta, line);
        // Value text: in the left margin at the point's height.
        QCOMPARE(countColor(image, QRect(40, 190, 40, 20), blue) > 20, value);
        // Time text: under the rect at the point's x.
        QCOMPARE(countColor(image, QRect(130, 262, 40, 14), blue) > 20, time);
        // Picture: top right corner of the rect.
        QCOMPARE(countColor(image, QRect(330, 25, 40, 50), green) > 500, picture);
        // The picture's rect is empty exactly when the picture is switched off.
        QCOMPARE(p.rect->crosshair()->infoImageRect().isEmpty(), !picture);

        // Nothing of the crosshair anywhere when all are off.
        if (!line && !value && !time && !picture) {
            QCOMPARE(countColor(image, image.rect(), magenta), 0);
            QCOMPARE(countColor(image, image.rect(), blue), 0);
            QCOMPARE(countColor(image, image.rect(), green), 0);
        }
    }

    void pictureKeepsClearOfThePoint()
    {
        BlackPlot p;
        QPixmap info(40, 60);
        info.fill(Qt::green);
        p.rect->setCrossInfoImage(info);
        p.rect->setCrossInfoImageVisible(true);
        // x 350 is right of the rect's centre at about 229, so the picture goes to the left.
        p.rect->setCrossLinePoint(QPointF(350, 100));
        p.plot.replot();
        QVERIFY(p.rect->crosshair()->infoImageRect().left() < 200);
        // No replot happens between this setter and the check, so the picture's rect follows the
        // point at once.
        p.rect->setCrossLinePoint(QPointF(100, 100));
        QVERIFY(p.rect->crosshair()->infoImageRect().left() > 200);
        // A null pixmap gives an empty rect even while the picture is switched on.
        p.rect->setCrossInfoImage(QPixmap());
        QVERIFY(p.rect->crosshair()->infoImageRect().isEmpty());
    }

    void textsOutsideTheRectAreNotDrawn()
    {
        BlackPlot p;
        p.rect->setCrossYValueStr("1.00");
        p.rect->setCrossXTimeStr("09:30");
        p.rect->setCrossYValueStrVisible(true);
        p.rect->setCrossXTimeStrVisible(true);
        p.plot.replot();
        // Above the rect: no value text; the time text follows x only.
        p.rect->setCrossLinePoint(QPointF(200, 5));
        QVERIFY(p.rect->crosshair()->valueTextRect().isEmpty());
        QVERIFY(!p.rect->crosshair()->timeTextRect().isEmpty());
        // Left of the rect: no time text.
        p.rect->setCrossLinePoint(QPointF(10, 100));
        QVERIFY(!p.rect->crosshair()->valueTextRect().isEmpty());
        QVERIFY(p.rect->crosshair()->timeTextRect().isEmpty());
        // An empty text draws nothing even when switched on.
        p.rect->setCrossYValueStr(QString());
        QVERIFY(p.rect->crosshair()->valueTextRect().isEmpty());
    }

    void crosshairReplotLeavesTheSeriesAlone()
    {
        BlackPlot p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.plot));
        auto *graph = new CountingGraph(p.rect->axis(QCPAxis::atBottom),
                                        p.rect->axis(QCPAxis::atLeft));
        graph->setPen(QPen(Qt::yellow, 1));
        // A flat yellow line at value 1 across the whole x range.
        graph->setData({0, 1, 2}, {1, 1, 1});
        p.rect->axis(QCPAxis::atBottom)->setRange(0, 2);
        p.rect->axis(QCPAxis::atLeft)->setRange(0, 2);
        p.rect->setCrossLineVisible(true);
        p.rect->setCrossLinePoint(QPointF(150, 100));
        p.plot.replot();
        const int drawsAfterReplot = graph->draws;
        QVERIFY(drawsAfterReplot >= 1);

        p.rect->setCrossLinePoint(QPointF(250, 100));
        // Only the crosshair layer is repainted, so the graph's draw count must not change.
        p.plot.replotCrosshair();
        QCOMPARE(graph->draws, drawsAfterReplot);
        const QImage image = p.plot.grab().toImage();
        // The line now crosses at x 250 and has left no trace at x 150.
        QCOMPARE(image.pixelColor(250, 40), QColor(255, 0, 255));
        QVERIFY(image.pixelColor(150, 40) != QColor(255, 0, 255));
        // The series is still there from its own buffer.
        const int yOne = int(p.rect->axis(QCPAxis::atLeft)->coordToPixel(1));
        // A 3-pixel strip around the line's row at x 100..139, clear of the vertical line at x
        // 250.
        QVERIFY(countColor(image, QRect(100, yOne - 1, 40, 3), Qt::yellow) > 10);
        QCOMPARE(graph->draws, drawsAfterReplot);
    }

    // Moves repaint only the pixels the crosshair covered and covers: after many of them
    // the picture is the one a full replot gives.
    void partialRepaintsMatchAFullReplot()
    {
        BlackPlot p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.plot));
        auto *graph = new CountingGraph(p.rect->axis(QCPAxis::atBottom),
                                        p.rect->axis(QCPAxis::atLeft));
        graph->setPen(QPen(Qt::yellow, 1));
        graph->setData({0, 1, 2}, {0.5, 1.5, 1});
        p.rect->axis(QCPAxis::atBottom)->setRange(0, 2);
        p.rect->axis(QCPAxis::atLeft)->setRange(0, 2);
        QPixmap info(40, 60);
        info.fill(QColor(0, 255, 0));
        p.rect->setCrossInfoImage(info);
        p.rect->setCrossYValueStr("1.23");
        p.rect->setCrossXTimeStr("10:30");
        p.rect->setCrossLineVisible(true);
        p.rect->setCrossYValueStrVisible(true);
        p.rect->setCrossXTimeStrVisible(true);
        p.rect->setCrossInfoImageVisible(true);
        p.plot.replot();
        const int draws = graph->draws;
        // The path includes points outside the rect, at (10, 10) and (90, 255), and a last point
        // close to the one before it, so leftovers from any earlier position would show.
        const QList<QPointF> path = {{100, 50}, {300, 240}, {370, 30}, {90, 255}, {230, 130},
                                     {10, 10}, {240, 128}};
        for (const QPointF &point : path) {
            p.rect->setCrossLinePoint(point);
            p.plot.replotCrosshair();
            QCoreApplication::processEvents();
        }
        // One part switched off between moves is wiped too.
        p.rect->setCrossInfoImageVisible(false);
        p.plot.replotCrosshair();
        // All these moves repainted only the crosshair, never the graph.
        QCOMPARE(graph->draws, draws);
        const QImage partial = p.plot.grab().toImage();
        p.plot.replot();
        QVERIFY(graph->draws > draws);
        const QImage full = p.plot.grab().toImage();
        // The two images must match pixel for pixel, so nothing the crosshair covered during the
        // moves is left behind.
        QCOMPARE(partial, full);
        // No green anywhere: the picture switched off before the last repaint left no trace.
        QCOMPARE(countColor(full, full.rect(), QColor(0, 255, 0)), 0);
        // The magenta line is still drawn, so the match is not just two empty crosshairs.
        QVERIFY(countColor(full, full.rect(), QColor(255, 0, 255)) > 100);
    }

    void financialVisibleRange()
    {
        LumoCustomPlot plot;
        auto *rect = new LumoAxisRect(&plot);
        plot.plotLayout()->clear();
        plot.plotLayout()->addElement(0, 0, rect);
        LumoFinancial &candles = *new LumoFinancial(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
        // The 7 sentinels show that the no-data path overwrites both indices with -1.
        int first = 7, last = 7;
        double low = 7, high = 7;
        // No data.
        QVERIFY(!candles.getVisibleXRange(first, last));
        QCOMPARE(first, -1);
        QCOMPARE(last, -1);
        QVERIFY(!candles.getYBoundValuesInVisibleXRange(low, high));

        QVector<double> keys, open, hi, lo, close;
        // Ten candles at keys 0..9. `hi` grows and `lo` falls with the key, so both extremes sit
        // on the last visible candle.
        for (int i = 0; i < 10; ++i) {
            keys << i;
            open << 10 + i;
            close << 10.5 + i;
            hi << 11 + i * 2;
            lo << 9 - i * 0.5;
        }
        candles.setData(keys, open, hi, lo, close, true);
        // The keys inside 2.5..6.2 are 3 to 6; keys 2 and 7 lie outside.
        rect->axis(QCPAxis::atBottom)->setRange(2.5, 6.2);
        QVERIFY(candles.getVisibleXRange(first, last));
        QCOMPARE(first, 3);
        QCOMPARE(last, 6);
        QVERIFY(candles.getYBoundValuesInVisibleXRange(low, high));
        QCOMPARE(low, 6.0);   // 9 - 6 * 0.5
        QCOMPARE(high, 23.0); // 11 + 6 * 2
    }

    void financialSingleAndOutside()
    {
        LumoCustomPlot plot;
        auto *rect = new LumoAxisRect(&plot);
        plot.plotLayout()->clear();
        plot.plotLayout()->addElement(0, 0, rect);
        LumoFinancial &candles = *new LumoFinancial(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
        // One candle at key 0, with open 10, high 12, low 8 and close 11.
        candles.setData({0}, {10}, {12}, {8}, {11}, true);
        rect->axis(QCPAxis::atBottom)->setRange(-1, 1);
        int first = 0, last = 0;
        double low = 0, high = 0;
        QVERIFY(candles.getVisibleXRange(first, last));
        QCOMPARE(first, 0);
        QCOMPARE(last, 0);
        QVERIFY(candles.getYBoundValuesInVisibleXRange(low, high));
        QCOMPARE(low, 8.0);
        QCOMPARE(high, 12.0);
        // No key lies in 5..9, so both queries report that nothing is visible.
        rect->axis(QCPAxis::atBottom)->setRange(5, 9);
        QVERIFY(!candles.getVisibleXRange(first, last));
        QVERIFY(!candles.getYBoundValuesInVisibleXRange(low, high));
    }

    void itemTextRendersRichText()
    {
        BlackPlot p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.plot));
        auto *item = new LumoItemText(&p.plot);
        // Unclipped, with an absolute position and top-left alignment, so the rendered box starts
        // exactly at pixel (100, 60).
        item->setClipToAxisRect(false);
        item->position->setType(QCPItemPosition::ptAbsolute);
        item->position->setCoords(100, 60);
        item->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->setFont(QFont("WenQuanYi Micro Hei", 16, QFont::Black));
        item->setColor(Qt::white);
        // Two coloured runs joined by non-breaking spaces, so the text renders as one line.
        const QString markup = "<font color=yellow>5MA&nbsp;10.25&nbsp;&nbsp;</font>"
                               "<font color=#00ffff>10MA&nbsp;9.80</font>";
        item->setText(markup);
        QVERIFY(item->isRichText());
        p.plot.replot();
        const QImage image = p.plot.grab().toImage();
        const QSizeF size = item->richTextSize();
        // The +1 covers truncation of the fractional rich-text size.
        const QRect box(100, 60, int(size.width()) + 1, int(size.height()) + 1);
        QVERIFY(countColor(image, box, Qt::yellow) > 20);
        QVERIFY(countColor(image, box, Qt::cyan) > 20);
        // The markup itself is not shown: no white (the item's plain colour) and the run is
        // narrower than the markup text would be.
        QCOMPARE(countColor(image, box, Qt::white), 0);
        QFontMetrics metrics(item->font());
        // Rendered, the markup is less than half as wide as its raw source text would be.
        QVERIFY(size.width() < metrics.horizontalAdvance(markup) / 2);
        // The yellow run comes first, then the cyan one.
        const QRect leftHalf(box.left(), box.top(), box.width() / 3, box.height());
        QVERIFY(countColor(image, leftHalf, Qt::yellow) > 20);
        QCOMPARE(countColor(image, leftHalf, Qt::cyan), 0);
        // Anchors follow the rendered box.
        QCOMPARE(item->topLeft->pixelPosition(), QPointF(100, 60));
        // The bottom-right anchor lies the rich text's size away from the top-left one.
        QCOMPARE(item->bottomRight->pixelPosition(),
                 QPointF(100 + size.width(), 60 + size.height()));

        // Plain text draws in the item's colour.
        item->setText("plain");
        QVERIFY(!item->isRichText());
        p.plot.replot();
        const QImage plain = p.plot.grab().toImage();
        // In plain mode the item's white colour is used.
        QVERIFY(countColor(plain, QRect(100, 60, 100, 30), Qt::white) > 20);
    }
};

QTEST_MAIN(TestLumoPlot)
#include "tst_lumoplot.moc"
