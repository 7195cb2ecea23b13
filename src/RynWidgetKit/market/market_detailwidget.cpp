#include "market_detailwidget.h"
#include "ui_market_detailwidget.h"

#include "collection_dealhistory_view.h"
#include "requestpathtable.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynwidgetsignalslotpool.h"

#include <QDebug>
#include <QHeaderView>
#include <QTime>
#include <QWheelEvent>

namespace {

QString globalCollectionID()
{
    return RynServerEngine::getRynServerEngineInstance()->getGlobalCollectionID();
}

// The access manager drops a request while one of its path waits; the page numbers follow
// the request just made, so the one still on its way is dropped instead.
void sendDetailRequest(const QString &collectionId, int page, int limit)
{
    RynServerAccessManager::getRynServerAccessManagerInstance()->clearPendingRequestsOf(URL_Request_Market_Detail);
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Market_Detail(collectionId, page, limit);
}

QString timeOfDay()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

Market_DetailWidget::Market_DetailWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::Market_DetailWidget)
{
    ui->setupUi(this);
    tableList = { ui->tableView_0, ui->tableView_1, ui->tableView_2, ui->tableView_3, ui->tableView_4,
                  ui->tableView_5, ui->tableView_6, ui->tableView_7, ui->tableView_8, ui->tableView_9 };
    lineList = { ui->line_0, ui->line_1, ui->line_2, ui->line_3, ui->line_4,
                 ui->line_5, ui->line_6, ui->line_7, ui->line_8, ui->line_9 };
    applyStyle();
    createConnections();
}

Market_DetailWidget::~Market_DetailWidget()
{
    delete ui;
}

void Market_DetailWidget::applyStyle()
{
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->verticalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_2->setSpacing(20);
}

void Market_DetailWidget::createConnections()
{
    connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_Market_Detail_changed,
            this, &Market_DetailWidget::slot_updateMarketDetail);
    RynWidgetSignalSLotPool *hub = RynWidgetSignalSLotPool::getSignalSlotPoolInstance();
    connect(hub, &RynWidgetSignalSLotPool::signal_pagedown_clicked, this,
            &Market_DetailWidget::requestPage_whenWheelIn);
    connect(hub, &RynWidgetSignalSLotPool::signal_pageup_clicked, this,
            &Market_DetailWidget::requestPage_whenWheelOut);
}

const MarketDetailPaging &Market_DetailWidget::paging() const
{
    return pages;
}

QList<Collection_DealHistory_View *> Market_DetailWidget::tables() const
{
    return tableList;
}

QString Market_DetailWidget::title() const
{
    return ui->label_title->text();
}

// The page fits its tables to any width it gets; the ten tables shown before its first
// resize must not make the window holding it at least that wide.
QSize Market_DetailWidget::minimumSizeHint() const
{
    return QSize(0, QWidget::minimumSizeHint().height());
}

// Measured rather than counted: the header's style gives its sections 30 pixels and borders,
// and a row counted into less room would be cut off at the bottom.
int Market_DetailWidget::headHeight() const
{
    const Collection_DealHistory_View *table = tableList.first();
    // The style sheets take effect on polishing, which a page never shown has not had.
    ensurePolished();
    return ui->frame_title->minimumHeight() + 2 * ui->frame_detail->frameWidth()
           + table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
}

void Market_DetailWidget::slot_updateMarketDetail()
{
    // Another page is on screen: the next show asks again.
    if (isHidden())
        return;
    pages.takeReply(RynServerCache::getRynServerCacheInstance()->getMarketDetail());
    spreadDeals();
}

void Market_DetailWidget::slot_clearMarketDetail()
{
    for (int t = 0; t < pages.visibleTables(); ++t)
        tableList.at(t)->setRecordList({});
}

void Market_DetailWidget::selectTiggered(QString collectionId)
{
    pages.startNewSelect();
    sendDetailRequest(collectionId, 1, pages.pageSize());
}

void Market_DetailWidget::requestPage_whenWheelOut()
{
    if (isHidden())
        return;
    requestPage(pages.requestPrevious(), "Up");
}

void Market_DetailWidget::requestPage_whenWheelIn()
{
    if (isHidden())
        return;
    requestPage(pages.requestNext(), "Down");
}

void Market_DetailWidget::requestPage(int page, const char *direction)
{
    slot_clearMarketDetail();
    qDebug().noquote() << timeOfDay() << "==>" << direction;
    qDebug().noquote() << timeOfDay() << "==> RequestPage:" << page;
    sendDetailRequest(globalCollectionID(), page, pages.pageSize());
}

void Market_DetailWidget::wheelEvent(QWheelEvent *event)
{
    switch (pages.addWheelDelta(event->angleDelta().y())) {
    case MarketDetailPaging::NextPage:
        requestPage_whenWheelIn();
        break;
    case MarketDetailPaging::PreviousPage:
        requestPage_whenWheelOut();
        break;
    case MarketDetailPaging::NoTurn:
        break;
    }
    event->accept();
}

void Market_DetailWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pages.fitTo(size(), headHeight());
    selectTiggered(globalCollectionID());
    qDebug() << "market detail tables:" << pages.visibleTables() << "rows:" << pages.rowsPerTable()
             << "page size:" << pages.pageSize();
    for (int i = 0; i < tableList.size(); ++i) {
        const bool used = i < pages.visibleTables();
        tableList.at(i)->setVisible(used);
        lineList.at(i)->setVisible(used);
    }
}

void Market_DetailWidget::showEvent(QShowEvent *)
{
    slot_clearMarketDetail();
    const QString id = globalCollectionID();
    const RynQzBriefInfo brief = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo();
    ui->label_title->setText(brief.getNameFromCollectionID(id) + QLatin1Char('(')
                             + brief.getCodeFromCollectionID(id) + QLatin1Char(')') + tr("成交明细"));
    selectTiggered(id);
}

void Market_DetailWidget::spreadDeals()
{
    for (int t = 0; t < pages.visibleTables(); ++t)
        tableList.at(t)->setRecordList(pages.tableDeals(t));
}
