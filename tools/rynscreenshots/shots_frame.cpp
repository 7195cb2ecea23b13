#include "shotregistry.h"

#include "rynserverconfig.h"
#include "titlebar.h"

RYN_SHOT(titlebar)
{
    auto *bar = new TitleBar;
    bar->setTitle(RynServerConfig::getRynServerConfigInstance()->getWindowTitle());
    bar->resize(1280, bar->height());
    ctx.save(bar, "loggedout");
    ctx.login();
    ctx.save(bar, "loggedin");
}
