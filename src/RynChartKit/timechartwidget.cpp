#include "timechartwidget.h"

#include "rynservercache.h"
#include "timechartview.h"

#include <QHBoxLayout>

TimeChartWidget::TimeChartWidget(QWidget *parent) : QWidget(parent), view(new TimeChartView)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    createConnections();
}

TimeChartWidget::~TimeChartWidget() = default;

void TimeChartWidget::createConnections()
{
    connect(RynServerCache::getRynServerCacheInstance(),
            &RynServerCache::signal_cache_Market_Jit_changed, this,
            &TimeChartWidget::slot_cache_Market_Jit_changed);
}

// The id is not compared with the shown collection: the engine raises the signal with the
// new id whenever the shown collection changes.
void TimeChartWidget::slot_cache_Market_Jit_changed(QString collectionID)
{
    view->repaintWhenReceiveNewData(
        RynServerCache::getRynServerCacheInstance()->getJitInfo(collectionID));
}

void TimeChartWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    view->popChartViewMode();
}

void TimeChartWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    view->pushAndClearChartViewMode();
}
