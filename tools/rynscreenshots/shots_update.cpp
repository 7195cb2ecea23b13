#include "shotregistry.h"

#include "lumoframlessmessagebox.h"
#include "lumoupdatefailurebox.h"
#include "rynversiondownloader.h"
#include "rynversionmigrate.h"
#include "rynversionunziper.h"
#include "simfault.h"
#include "simserver.h"
#include "standinserver.h"

RYN_SHOT(updatedownload)
{
    // A download from the stand-in that never answers, so the window stays at its start.
    const QString path = QStringLiteral("update/Brimla-2.0.0.zip");
    // The fault keeps the request open, so no real progress arrives to replace the figures each
    // picture sets.
    ctx.standIn().server->setFault(path, SimFault::of(SimFault::NoAnswer));
    auto *window = new RynVersionDownloader;
    window->slot_downloadFile(QUrl(ctx.standIn().server->baseUrl() + path));
    ctx.save(window, "start");

    window = new RynVersionDownloader;
    window->slot_downloadFile(QUrl(ctx.standIn().server->baseUrl() + path));
    window->updateProgress(-1, -1);
    ctx.save(window, "nosize");

    window = new RynVersionDownloader;
    window->slot_downloadFile(QUrl(ctx.standIn().server->baseUrl() + path));
    ctx.settle(1100);
    // 5 MiB of 12 MiB, that is 5242880 of 12582912 bytes, about 42 percent.
    window->updateProgress(5 * 1048576, 12 * 1048576);
    ctx.save(window, "progress");
}

RYN_SHOT(updateunzip)
{
    ctx.save(new RynVersionUnZiper);
}

RYN_SHOT(updatemigrate)
{
    ctx.save(new RynVersionMigrate);
}

RYN_SHOT(updatefailure)
{
    ctx.save(new LumoFramlessMessageBox(lumoUpdateFailureText(), QStringLiteral("确认"), QString(),
                                        QStringLiteral("错误提示"), 40));
}
