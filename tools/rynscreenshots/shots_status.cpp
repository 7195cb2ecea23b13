#include "shotregistry.h"

#include "standinserver.h"

#include "establishaccountdialog.h"
#include "moneyoverviewdialog.h"
#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynsharedwaits.h"
#include "simfault.h"
#include "small_money_inout.h"
#include "small_money_overview.h"
#include "statusbar.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {

void press(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Logged in, with the account, its capital and its bank card in the cache, as the market
// page has them when it opens a money dialog.
void loginWithBankCard(ShotContext &ctx)
{
    // The cache exists before the replies come, as the main window makes sure.
    RynServerCache::getRynServerCacheInstance();
    ctx.login();
    RynServerEngine::getRynServerEngineInstance()->sendRequest_Mybankcard();
    ctx.settle(500);
}

} // namespace

// The bar as wide as the maximised main window, with the stand-in's notices in the ticker.
RYN_SHOT(statusbar)
{
    RynServerCache *cache = RynServerCache::getRynServerCacheInstance();
    QSignalSpy notices(cache, &RynServerCache::signal_cache_MessageList_changed);
    auto *bar = new StatusBar;
    bar->resize(1920, 37);
    // The server time and trading hours reach the cache that now exists.
    RynServerAccessManager::getRynServerAccessManagerInstance()->isConnectedToWeb();
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->sendRequest_Market_Check();
    engine->sendRequest_Message();
    notices.wait(5000);
    ctx.settle(1200); // the clock moves on the cache's next second
    ctx.save(bar, "loggedout");
    ctx.login();
    ctx.settle(500);
    ctx.save(bar, "loggedin");
}

RYN_SHOT(moneyinout)
{
    loginWithBankCard(ctx);
    auto *dialog = new Small_Money_InOut;
    ctx.save(dialog, "in");
    press(dialog, "pushButton_ok");
    ctx.save(dialog, "in_prompt");
    dialog->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_moneyValue"))->setValue(131072.01);
    press(dialog, "pushButton_getValidataCode");
    press(dialog, "pushButton_ok");
    ctx.save(dialog, "in_countdown_codeprompt");
    press(dialog, "pushButton_out");
    ctx.save(dialog, "out");
    // A transfer waits for its answer: OK is off and looks it.
    RynSharedWaits::moneyTransfer()->begin();
    ctx.save(dialog, "out_waiting");
    RynSharedWaits::moneyTransfer()->end();
}

RYN_SHOT(moneyoverview)
{
    loginWithBankCard(ctx);
    ctx.save(new Small_Money_Overview);
}

// Opened right after a login, before the account's record and capital have come.
RYN_SHOT(moneyoverview_beforeanswers)
{
    for (const char *path : {"myaccount.html", "cap.html"})
        ctx.standIn().server->setFault(QLatin1String(path), SimFault::of(SimFault::NoAnswer));
    ctx.login();
    ctx.save(new Small_Money_Overview);
}

RYN_SHOT(moneyoverview_sample)
{
    ctx.save(new MoneyOverviewDialog);
}

// As the market page sets it up, with the QR code of an account that has no card yet.
RYN_SHOT(establishaccount)
{
    auto *dialog = new EstablishAccountDialog;
    dialog->setWindowTitle(QStringLiteral("申请开户"));
    dialog->setStyleSheet(QStringLiteral(
        "QDialog#EstablishAccountDialog{border-image: url(:/icons/smallwidget/kaihu_tarvo.png);}"));
    dialog->show();
    dialog->setQrcodeNetworkPic(EstablishAccountDialog::qrcodePictureAddress(
        ctx.standIn().server->baseUrl(QString()), QStringLiteral("open-100001")));
    ctx.save(dialog);
}
