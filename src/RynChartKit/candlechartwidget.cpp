#include "candlechartwidget.h"

#include "candlechartview.h"
#include "rynservercache.h"
#include "rynserverengine.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>

namespace {

enum Page { Day = 0, Week = 1, Month = 2 };

int currentKLinePage = Day;

const QString anchorLine = QStringLiteral("=======adjust_axis_date_range========");

// The cache hands out a default record, dated 1970-01-01, for a series it does not hold.
bool isLoaded(const RynQzKLineInfo &info)
{
    return info.fristDay != QLatin1String("1970-01-01");
}

} // namespace

CandleChartWidget::CandleChartWidget(QWidget *parent) : QWidget(parent), view(new CandleChartView)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    createConnections();
}

CandleChartWidget::~CandleChartWidget() = default;

int CandleChartWidget::currentPage()
{
    return currentKLinePage;
}

void CandleChartWidget::createConnections()
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    connect(cache, &RynServerCache::signal_cache_Market_KLine_day_changed, this,
            &CandleChartWidget::slot_cache_Market_KLine_day_changed);
    connect(cache, &RynServerCache::signal_cache_Market_KLine_week_changed, this,
            &CandleChartWidget::slot_cache_Market_KLine_week_changed);
    connect(cache, &RynServerCache::signal_cache_Market_KLine_month_changed, this,
            &CandleChartWidget::slot_cache_Market_KLine_month_changed);
}

// The id is not compared with the shown collection: the engine raises the signal with the
// new id whenever the shown collection changes. A series not loaded still goes to the view
// (the week page too), so no other collection's candles stay on screen.
void CandleChartWidget::showSeries(int page, const QString &collectionID, SeriesGetter series,
                                   QString &lastCollectionID, const QString &line)
{
    if (currentKLinePage != page)
        return;
    const RynQzKLineInfo info = (RynServerCache::getRynServerCacheInstance()->*series)(collectionID);
    view->setKLineInfo(info);
    if (isLoaded(info) && collectionID != lastCollectionID) {
        qDebug().noquote() << line;
        view->adjust_axis_date_range();
        lastCollectionID = collectionID;
    }
}

void CandleChartWidget::slot_cache_Market_KLine_day_changed(QString collectionID)
{
    showSeries(Day, collectionID, &RynServerCache::getKLineInfo_day, lastDayCollectionID, anchorLine);
}

void CandleChartWidget::slot_cache_Market_KLine_week_changed(QString collectionID)
{
    showSeries(Week, collectionID, &RynServerCache::getKLineInfo_week, lastWeekCollectionID,
               QStringLiteral("=======adjust_axis_date_range: week_changed========"));
}

void CandleChartWidget::slot_cache_Market_KLine_month_changed(QString collectionID)
{
    showSeries(Month, collectionID, &RynServerCache::getKLineInfo_month, lastMonthCollectionID, anchorLine);
}

void CandleChartWidget::changeToPage(int page, void (CandleChartWidget::*slot)(QString), const QString &line)
{
    currentKLinePage = page;
    (this->*slot)(RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID());
    if (lastAdjustedPage != page) {
        qDebug().noquote() << line;
        view->adjust_axis_date_range();
        lastAdjustedPage = page;
    }
    takeKeys();
}

void CandleChartWidget::changeToPage_kline_day()
{
    changeToPage(Day, &CandleChartWidget::slot_cache_Market_KLine_day_changed, anchorLine);
}

void CandleChartWidget::changeToPage_kline_week()
{
    changeToPage(Week, &CandleChartWidget::slot_cache_Market_KLine_week_changed,
                 QStringLiteral("=======adjust_axis_date_range: changed to week========"));
}

void CandleChartWidget::changeToPage_kline_month()
{
    changeToPage(Month, &CandleChartWidget::slot_cache_Market_KLine_month_changed, anchorLine);
}

void CandleChartWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    view->popChartViewMode();
}

void CandleChartWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    view->pushAndClearChartViewMode();
}

// The arrow keys move and zoom the chart shown, without a click first. Digits still reach
// the code completer: the application object routes them before any widget.
void CandleChartWidget::takeKeys()
{
    if (isVisible())
        view->setFocus(Qt::OtherFocusReason);
}

// A window restored by the system keeps the focus where the user left it.
void CandleChartWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        takeKeys();
}

// Hidden, the chart lets the keys go to the window rather than have them passed on along
// the focus chain, where an input field would swallow the digits. A minimised window only
// hides it from the system: it keeps the keys for the restore.
void CandleChartWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && view->hasFocus())
        view->clearFocus();
}
