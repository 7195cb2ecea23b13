#include "shotregistry.h"

#include "oskelmainwindow.h"
#include "rynserverconfig.h"

#include "rynserveractionresult.h"
#include "rynservercache.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The whole client window as the program shows it, maximized on the 1920x1080 screen: built
// before the first requests, so it hears their replies.
RYN_SHOT_BEFORE_START(mainwindow)
{
    RynServerConfig::getRynServerConfigInstance()->setCurrentPlatform(RynServerConfig::Platform_RZ);
    auto *window = new OskelMainWindow;
    ctx.startProgram();
    window->showMaximizedPinned();
    // Xvfb has no window manager to maximize it: give it the screen as one would.
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ctx.settle(2000);
    ctx.save(window, "loggedout");
    ctx.login();
    ctx.settle(3000);
    ctx.save(window, "loggedin");
}

// A window of 1600 x 900, logged in, on the market list and on 提货记录 with a request that
// can still be cancelled: every figure whole, the 取消 in view.
RYN_SHOT_BEFORE_START(mainwindow_1600)
{
    auto *window = new OskelMainWindow;
    ctx.startProgram();
    window->show();
    window->setGeometry(QRect(0, 0, 1600, 900));
    ctx.login();
    ctx.settle(3000);
    ctx.save(window, "marketlist");
    const QStringList ids = RynServerCache::getRynServerCacheInstance()->getCurrentBriefInfo().getIDList();
    if (!ids.isEmpty())
        RynServerActionResult::getRynServerActionResultInstance()->sendRequest_delivery(
            ids.first(), 1, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("北京"));
    for (const QString &menu : {QStringLiteral("查询"), QStringLiteral("提货记录")}) {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->text().trimmed() == menu && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        ctx.settle(500);
    }
    ctx.settle(1000);
    ctx.save(window, "deliveryrecords");
}
