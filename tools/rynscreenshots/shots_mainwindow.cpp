#include "shotregistry.h"

#include "oskelmainwindow.h"
#include "rynserverconfig.h"

#include <QGuiApplication>
#include <QScreen>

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

