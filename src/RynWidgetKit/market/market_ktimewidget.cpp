/*
 * Builds the chart page: a hidden title header stacked over the charts in one column, beside the
 * collection's quote panel. PageUp and PageDown from the signal hub select the neighbouring id of
 * the current brief-info directory at once, through the hub's table-click slot. Wheel turns, from
 * the hub or over this widget, only record a pending id. A one-second timer started in
 * createConnections commits that id through the same slot and then clears it, so all turns between
 * two ticks end in one selection. Every step reads the directory and the current id anew from the
 * cache and engine singletons.
 */
#include "market_ktimewidget.h"

#include "collection_detailwidget.h"
#include "collectionstepping.h"
#include "ryn_collectioncharts.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

QStringList directoryIds()
{
    // Read on each call, so stepping always walks the directory the cache holds at that moment.
    return RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getIDList();
}

QString currentCollection()
{
    return RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID();
}

} // namespace

Market_KTimeWidget::Market_KTimeWidget(QWidget *parent)
    : QWidget(parent),
      header(new QWidget),
      labelTitle(new QLabel(tr("藏品名称与编号"))),
      detailWidget(new Collection_DetailWidget),
      charts(new Ryn_CollectionCharts),
      wheelCardTimer(new QTimer(this))
{
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addSpacing(20);
    headerLayout->addWidget(labelTitle);
    headerLayout->addStretch(1);
    // Kept for its place above the charts; the quote panel names the collection.
    header->hide();

    auto *chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(0);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->addWidget(header);
    chartColumn->addWidget(charts);

    auto *pageLayout = new QHBoxLayout(this);
    pageLayout->setSpacing(1);
    pageLayout->setContentsMargins(1, 1, 1, 1);
    pageLayout->addLayout(chartColumn);
    pageLayout->addWidget(detailWidget);

    // Set before createConnections starts the timer; it then ticks every second for the widget's
    // life, whether or not the wheel turned.
    wheelCardTimer->setInterval(1000);
    createConnections();
    applyStyle();
}

void Market_KTimeWidget::changeToPage_timeChart()
{
    charts->changeToPage_timeChart();
}

void Market_KTimeWidget::changeToPage_kline_day()
{
    charts->changeToPage_kline_day();
}

void Market_KTimeWidget::changeToPage_kline_week()
{
    charts->changeToPage_kline_week();
}

void Market_KTimeWidget::changeToPage_kline_month()
{
    charts->changeToPage_kline_month();
}

void Market_KTimeWidget::createConnections()
{
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    connect(hub, &RynWidgetSignalSLotPool::signal_pageup_clicked, this, &Market_KTimeWidget::slot_beforeCollection);
    connect(hub, &RynWidgetSignalSLotPool::signal_pagedown_clicked, this, &Market_KTimeWidget::slot_afterCollection);
    connect(hub, &RynWidgetSignalSLotPool::signal_wheelOnChart_clicked, this, &Market_KTimeWidget::slot_wheelOnChart);
    connect(wheelCardTimer, &QTimer::timeout, this, &Market_KTimeWidget::timer_wheelCard_timeout);
    wheelCardTimer->start();
}

void Market_KTimeWidget::applyStyle()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(QStringLiteral("#16181c")));
    setPalette(palette);
    setAutoFillBackground(true);
    header->setFixedHeight(30);
}

// The keys belong to whichever page of the market page is shown; the detail page takes
// them itself.
void Market_KTimeWidget::slot_beforeCollection()
{
    // isHidden looks only at this widget's own hide flag, not at whether an ancestor is hidden.
    if (!isHidden())
        stepBy(-1);
}

void Market_KTimeWidget::slot_afterCollection()
{
    if (!isHidden())
        stepBy(1);
}

void Market_KTimeWidget::stepBy(int step)
{
    // An empty id is taken as no target, and nothing is selected.
    const QString id = CollectionStepping::neighbour(directoryIds(), currentCollection(), step);
    if (!id.isEmpty())
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(id);
}

// Each turn measures from the collection shown, so notches within one second move one
// collection, the way the last notch turned.
void Market_KTimeWidget::slot_wheelOnChart(int degrees)
{
    const QString id = CollectionStepping::wheelTarget(directoryIds(), currentCollection(), degrees);
    // A later turn before the tick overwrites the pending id; an empty target keeps the one
    // already pending.
    if (!id.isEmpty())
        pendingCollectionID = id;
}

void Market_KTimeWidget::timer_wheelCard_timeout()
{
    if (!pendingCollectionID.isEmpty())
        RynWidgetSignalSLotPool::getSignalSlotPoolInstance()->slot_collectionTableView_clicked(pendingCollectionID);
    // Cleared after committing, so the next tick does not select the same collection again.
    pendingCollectionID.clear();
}

void Market_KTimeWidget::wheelEvent(QWheelEvent *event)
{
    // The vertical angle delta is passed unchanged; accepting the event keeps it from reaching the
    // parent.
    slot_wheelOnChart(event->angleDelta().y());
    event->accept();
}

Collection_DetailWidget *Market_KTimeWidget::quotePanel() const
{
    return detailWidget;
}

Ryn_CollectionCharts *Market_KTimeWidget::collectionCharts() const
{
    return charts;
}

QString Market_KTimeWidget::pendingCollection() const
{
    return pendingCollectionID;
}
