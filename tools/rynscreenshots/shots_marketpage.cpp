#include "shotregistry.h"

#include "collection_tableview.h"
#include "market_tablewidget.h"
#include "rynguidetabitem.h"
#include "rynguidetabpage.h"
#include "rynserveractionresult.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "standinserver.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

// The page as the market page holds it, built before the program's first requests, so it
// shows the boards and types their replies bring, polling the visible list.
Market_TableWidget *livePage(ShotContext &ctx)
{
    ctx.standIn().server->clock().setRunning(true);
    auto *page = new Market_TableWidget;
    page->resize(1920, 800);
    ctx.startProgram();
    page->show();
    RynServerEngine::getRynServerEngineInstance()->changedToMarketList();
    ctx.settle(3000);
    return page;
}

void clickBoard(Market_TableWidget *page, int index)
{
    const QList<RynGuideTabItem *> boards = page->guidePage()->boardItems();
    if (index < boards.size())
        boards.at(index)->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
}

void clickFooter(Market_TableWidget *page, const QString &text)
{
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == text)
            button->click();
}

} // namespace

RYN_SHOT_BEFORE_START(marketpage)
{
    Market_TableWidget *page = livePage(ctx);
    ctx.save(page, "board1");
    clickFooter(page, QStringLiteral("行情"));
    ctx.settle(2500);
    ctx.save(page, "board1_all");
}

// Narrower than its columns and scrolled sideways until the names stand at the left edge,
// where the board strip floats.
RYN_SHOT_BEFORE_START(marketpage_scrolled)
{
    Market_TableWidget *page = livePage(ctx);
    page->resize(1100, 600);
    clickFooter(page, QStringLiteral("行情"));
    ctx.settle(2500);
    Collection_TableView *view = page->tableView();
    QScrollBar *bar = view->horizontalScrollBar();
    while (bar->value() < bar->maximum() && view->columnViewportPosition(2) > 0)
        bar->setValue(bar->value() + 1);
    ctx.save(page, "names_at_left");
}

RYN_SHOT_BEFORE_START(marketpage_board2)
{
    Market_TableWidget *page = livePage(ctx);
    clickBoard(page, 1);
    // Caught while the switch settles, then once it has.
    ctx.settle(200);
    ctx.save(page, "switching");
    ctx.save(page->guidePage(), "switching_strip");
    ctx.settle(3000);
    ctx.save(page, "settled");
}

RYN_SHOT_BEFORE_START(marketpage_favourites)
{
    Market_TableWidget *page = livePage(ctx);
    if (!ctx.login())
        return;
    QStringList ids;
    for (const RynQzObject &row : RynServerCache::getRynServerCacheInstance()->getMarketListByTypeId(-1, QString()))
        ids << row.collectionID;
    ids.sort();
    RynServerActionResult *actions = RynServerActionResult::getRynServerActionResultInstance();
    // One at a time, as a user adds them: each success re-reads the list from the server.
    for (int i = 0; i < ids.size() && i < 9; i += 2) {
        actions->sendRequest_addOption(ids.at(i));
        StandInServer::waitIdle();
    }
    clickFooter(page, QStringLiteral("自选"));
    ctx.settle(3000);
    ctx.save(page, "loggedin");
}
