#include "shotregistry.h"

#include "lumoaxisrect.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "simmarket.h"
#include "simserver.h"
#include "standinserver.h"
#include "timechartview.h"
#include "timechartwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

namespace {

// The chart page's time-share page at the chart page's size, showing the first collection
// of the first board through the engine's time-share polling, with the server's clock set
// late in the afternoon so most of the day is drawn.
TimeChartWidget *timeChartOfTheDay(ShotContext &ctx)
{
    SimServer &server = *ctx.standIn().server;
    ctx.setTimeOfDay(QTime(14, 40, 0));
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();

    auto *widget = new TimeChartWidget;
    widget->resize(1280, 720);
    widget->show();
    const QString id = QString::number(server.market().collections(0).first()->id);
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->changedToTimeLine();
    engine->setGlobalCollectionID(id);
    QElapsedTimer waited;
    waited.start();
    while (cache->getJitInfo(id).list.isEmpty() && waited.elapsed() < 15000)
        ctx.settle(200);
    ctx.settle(300);
    return widget;
}

void sendMouse(QWidget *view, QEvent::Type type, const QPoint &pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, view->mapToGlobal(pos), button,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

} // namespace

RYN_SHOT(timechart)
{
    TimeChartWidget *widget = timeChartOfTheDay(ctx);
    ctx.save(widget, "day");

    // The mouse enters, clicks on a minute of the morning and moves a little: lines,
    // value and time texts and the info picture.
    TimeChartView *view = widget->chartView();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    const QRect price = view->priceAxisRect()->rect();
    const QPoint at(view->pixelOfMinuteIndex(75), price.top() + price.height() / 3);
    sendMouse(view, QEvent::MouseButtonPress, at);
    sendMouse(view, QEvent::MouseButtonRelease, at);
    sendMouse(view, QEvent::MouseMove, at + QPoint(2, 0));
    ctx.save(widget, "crosshair");

    // Hovering without a click: the value and time texts only.
    sendMouse(view, QEvent::MouseButtonPress, at);
    sendMouse(view, QEvent::MouseMove, QPoint(view->pixelOfMinuteIndex(200), price.bottom() + 60));
    ctx.save(widget, "hover");
}
