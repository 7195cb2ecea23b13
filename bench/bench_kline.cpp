#include "candlechartview.h"
#include "lumoaxisrect.h"
#include "standinkline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>

// Costs of the K-line chart side by side in one run: a full replot at the default window
// with a short and with a long history loaded, at the widest zoom, one crosshair move and
// one zoom step. The goals are ratios, so they hold on a noisy machine.
namespace {

const int rounds = 100;

double medianMs(const std::function<void(int)> &run)
{
    QVector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run(i);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Each measured step ends with the widget painted: the parts it asked to repaint.
void paintNow(QWidget &widget)
{
    QApplication::sendPostedEvents(&widget, QEvent::UpdateRequest);
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

struct Chart
{
    CandleChartView view;
    explicit Chart(int candles)
    {
        view.resize(1280, 800);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the chart was not shown");
        view.setKLineInfo(StandInKLine::series(candles));
        view.adjust_axis_date_range();
        // The crosshair shown whole (line, date, info picture), as after a click.
        view.showCrosshair();
        view.setFocus();
        QApplication::processEvents();
    }
    double fullReplot()
    {
        return medianMs([this](int) {
            view.replot();
            paintNow(view);
        });
    }
    void zoomTo(int width)
    {
        while (CandleChartView::visibleCandles() < width)
            QTest::keyClick(&view, Qt::Key_Down);
        while (CandleChartView::visibleCandles() > width)
            QTest::keyClick(&view, Qt::Key_Up);
        QApplication::processEvents();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            QTextStream(stderr) << message << '\n';
    });
    QTextStream out(stdout);

    Chart shortHistory(500);
    Chart longHistory(50000);
    const double short136 = shortHistory.fullReplot();
    const double long136 = longHistory.fullReplot();

    // One crosshair move: the pointer goes to another candle (new legends, new info picture).
    CandleChartView &view = longHistory.view;
    const QRect plot = view.priceAxisRect()->rect();
    const double move = medianMs([&view, &plot](int i) {
        const QPointF at(plot.left() + 20 + (i % 2) * (plot.width() / 2) + i, plot.center().y());
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
        paintNow(view);
    });

    // One zoom step around the default window, out and back in.
    const double zoom = medianMs([&view](int i) {
        QTest::keyClick(&view, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        paintNow(view);
    });
    longHistory.zoomTo(136);

    longHistory.zoomTo(34816);
    const double widest = longHistory.fullReplot();
    longHistory.zoomTo(136);

    auto line = [&out](const QString &what, double ms) {
        out << QString("%1 %2 ms\n").arg(what, -58).arg(ms, 8, 'f', 3);
    };
    auto ratio = [&out](const QString &what, double value, double goal, bool below) {
        const bool met = below ? value < goal : value <= goal;
        out << QString("%1 %2 (goal %3 %4) %5\n")
                   .arg(what, -58).arg(value, 8, 'f', 2).arg(below ? "<" : "<=").arg(goal)
                   .arg(met ? "met" : "MISSED");
    };
    out << "K-line chart, 1280 x 800, median of " << rounds << " rounds\n";
    line("replot, default window (136), 500 candles loaded", short136);
    line("replot, default window (136), 50,000 candles loaded", long136);
    line("replot, widest zoom (34,816), 50,000 candles loaded", widest);
    line("crosshair move, 50,000 candles loaded", move);
    line("zoom step (136 <-> 272), 50,000 candles loaded", zoom);
    ratio("default window: 50,000 loaded / 500 loaded", long136 / short136, 1.5, false);
    ratio("widest zoom / default window (50,000 loaded)", widest / long136, 4, false);
    ratio("crosshair move / full replot (50,000 loaded)", move / long136, 0.25, true);
    return 0;
}
