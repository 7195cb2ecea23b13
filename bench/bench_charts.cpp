#include "lumoaxisrect.h"
#include "rynservercache.h"
#include "standinday.h"
#include "timechartview.h"
#include "timechartwidget.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimeZone>
#include <QtTest>

#include <algorithm>
#include <functional>

// The time-share chart's hot paths, measured side by side in one run so the ratios hold on
// a noisy machine: a full replot of a whole trading day against a crosshair move over it
// (a real mouse move event, the crosshair repainted and the window's dirty region painted
// by the event loop), with the
// texts only and with lines and the info picture after a click.
class BenchCharts : public QObject
{
    Q_OBJECT

private:
    static const int rounds = 15;
    static const int perRound = 20;

    // Median over the rounds of the mean cost of one call, in microseconds.
    static double medianMicros(const std::function<void(int)> &call, int &counter)
    {
        QVector<double> means;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < perRound; ++i)
                call(counter++);
            means << timer.nsecsElapsed() / 1000.0 / perRound;
        }
        std::sort(means.begin(), means.end());
        return means.at(rounds / 2);
    }

private Q_SLOTS:
    void replotAgainstCrosshairMove()
    {
        RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
        cache->tradeTime.tradeDate = QDate(2026, 12, 14);
        // After the close at the exchange: the whole day is drawn.
        cache->tradeTime.globalTime = uint(
            QDateTime(QDate(2026, 12, 14), QTime(15, 30), QTimeZone("Asia/Shanghai")).toSecsSinceEpoch());

        TimeChartWidget widget;
        widget.resize(1600, 900);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        TimeChartView *view = widget.chartView();
        const RynQzJitInfo day = StandInDay::make();
        view->repaintWhenReceiveNewData(day);
        QCOMPARE(view->priceLine()->dataCount(), 241);
        const QRect area = view->priceAxisRect()->rect();

        auto fullReplot = [view](int) { view->replot(QCustomPlot::rpImmediateRefresh); };
        auto newData = [view, &day](int) {
            view->repaintWhenReceiveNewData(day);
            view->repaint();
        };
        // Each move lands on another minute, so the info picture is grabbed anew each time.
        auto move = [view, area](int i) {
            const int minute = (i * 7) % 241;
            const QPointF pos(view->pixelOfMinuteIndex(minute),
                              area.top() + (i * 13) % area.height());
            QMouseEvent event(QEvent::MouseMove, pos, view->mapToGlobal(pos.toPoint()),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
            // The window paints what the move marked dirty, as the event loop would.
            QApplication::processEvents();
        };

        int counter = 0;
        // Warm-up: fonts, label caches and buffers.
        for (int i = 0; i < 10; ++i) {
            fullReplot(i);
            move(i);
        }
        QVector<double> replots, texts, withPicture, data;
        for (int pass = 0; pass < 3; ++pass) {
            replots << medianMicros(fullReplot, counter);
            view->popChartViewMode(); // entering: texts only
            texts << medianMicros(move, counter);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(area.center()),
                              view->mapToGlobal(area.center()), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &press); // lines and picture on
            withPicture << medianMicros(move, counter);
            QApplication::sendEvent(view, &press); // and off again
            data << medianMicros(newData, counter);
        }
        auto median = [](QVector<double> v) {
            std::sort(v.begin(), v.end());
            return v.at(v.size() / 2);
        };
        const double replot = median(replots);
        qInfo("time-share chart 1600x900, one trading day (241 minutes), median of %d x %d calls:",
              rounds, perRound);
        qInfo("  full replot:                         %8.1f us", replot);
        qInfo("  new data (rebuild, axes, replot):    %8.1f us", median(data));
        qInfo("  crosshair move, texts:               %8.1f us  (%.3f of a full replot)",
              median(texts), median(texts) / replot);
        qInfo("  crosshair move, lines and picture:   %8.1f us  (%.3f of a full replot)",
              median(withPicture), median(withPicture) / replot);
        qInfo("  goal: a crosshair move under 0.25 of a full replot");
    }
};

QTEST_MAIN(BenchCharts)
#include "bench_charts.moc"
