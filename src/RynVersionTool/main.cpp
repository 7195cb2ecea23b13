/*
 * Entry of the update tool. It shows a splash with a status message, blocks for about a second,
 * then closes and deletes the splash. After that it starts the updater from the event loop.
 */
#include "lumofontsubstitutes.h"
#include "rynserverconfig.h"
#include "rynsplashscreen.h"
#include "rynversionupdater.h"

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    lumoSetApplicationFont(QStringLiteral("微软雅黑"));

    auto *splash = new RynSplashScreen(
        QPixmap(RynServerConfig::getRynServerConfigInstance()->getStyleOf_PixmapSplash()));
    splash->setMessageRect(QRect(300, 400, 200, 50), Qt::AlignCenter);
    splash->setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash->show();
    splash->showStatusMessage(QStringLiteral("检测更新中..."), Qt::black);
    // Paints the splash before the thread sleeps; otherwise the window could stay blank during the
    // pause.
    QCoreApplication::processEvents();
    QThread::sleep(1);
    splash->close();
    delete splash;

    RynVersionUpdater updater;
    // Started from the event loop, so that every outcome can end it.
    QTimer::singleShot(0, &updater, &RynVersionUpdater::startUpdate);
    return app.exec();
}
