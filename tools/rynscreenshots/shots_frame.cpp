/*
 * Shoots the window frame: the title bar before and after ctx.login, the platform dialog as built,
 * and the splash once per platform. Each shot builds its widget, sets it up and passes it to
 * ctx.save under a state name.
 */
#include "shotregistry.h"

#include "rynplatformselectdialog.h"
#include "rynserverconfig.h"
#include "rynsplashscreen.h"
#include "titlebar.h"

RYN_SHOT(titlebar)
{
    auto *bar = new TitleBar;
    bar->setTitle(RynServerConfig::getRynServerConfigInstance()->getWindowTitle());
    bar->resize(1920, bar->height()); // the main window maximised
    ctx.save(bar, "loggedout");
    ctx.login();
    ctx.save(bar, "loggedin");
}

RYN_SHOT(platformdialog)
{
    ctx.save(new RynPlatformSelectDialog);
}

RYN_SHOT(splash)
{
    // The two platforms the platform dialog offers, as the main program shows the splash.
    const QList<QPair<RynServerConfig::Platform, QString>> platforms = {
        {RynServerConfig::Platform_TQ, QStringLiteral("tq")}, {RynServerConfig::Platform_RZ, QStringLiteral("rz")}};
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    for (const auto &platform : platforms) {
        config->setCurrentPlatform(platform.first);
        // Read after setCurrentPlatform, so each pass draws the splash picture of the platform
        // just set; the shared config is left on the last one, RZ.
        auto *splash = new RynSplashScreen(QPixmap(config->getStyleOf_PixmapSplash()));
        splash->setMessageRect(QRect(300, 400, 200, 50), Qt::AlignCenter);
        splash->setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        splash->show();
        splash->showStatusMessage(QStringLiteral("程序初始化..."), Qt::black);
        ctx.save(splash, platform.second);
    }
}
