#include "oskelstartup.h"

#include "lumofontsubstitutes.h"
#include "lumoglobalfunction.h"
#include "lumoprogramfile.h"
#include "lumoupdatefailurebox.h"
#include "oskelapplication.h"
#include "oskelmainwindow.h"
#include "rynplatformselectdialog.h"
#include "rynserveraccessmanager.h"
#include "rynserverconfig.h"
#include "rynserverengine.h"
#include "rynsplashscreen.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <memory>

OskelStartup::OskelStartup(const QString &programFolder, const QStringList &arguments)
    : programFolder(programFolder), arguments(arguments)
{
}

bool OskelStartup::isHandOver(const QStringList &arguments)
{
    return arguments.size() == 2 && arguments.at(1) == QLatin1String("MainUpdated");
}

QString OskelStartup::unpackFolder(const QString &programFolder)
{
    return programFolder + QStringLiteral("/DownloadUpdator");
}

QString OskelStartup::updaterPath(const QString &programFolder)
{
    return programFolder + QLatin1Char('/') + lumoProgramFileName(QStringLiteral("RynVersionTool"));
}

bool OskelStartup::startUpdater(const QString &programFolder)
{
    const QString path = updaterPath(programFolder);
    if (!lumoIsProgramFile(path)) {
        qWarning().noquote() << "updater missing or not a plain file:" << path;
        return false;
    }
    if (!QProcess::startDetached(path, {path})) {
        qWarning().noquote() << "updater could not be started:" << path;
        return false;
    }
    return true;
}

void OskelStartup::setApplicationFont()
{
    const QString preferred = QStringLiteral("微软雅黑");
    lumoSetApplicationFont(QFontDatabase().families().contains(preferred) ? preferred : QStringLiteral("宋体"));
}

void OskelStartup::removeUnpackFolder() const
{
    LumoGlobalFunction::getLumoGlobalFunciton();
    LumoGlobalFunction::removeDirNotEmpty(unpackFolder(programFolder));
}

int OskelStartup::run()
{
    setApplicationFont();
    RynServerConfig *config = RynServerConfig::getRynServerConfigInstance();
    config->setCurrentPlatform(RynServerConfig::Platform_RZ);
    removeUnpackFolder();

    // A user's start goes through the updater, which starts us again when we are current.
    // Like the updater and the migration program, a failed start ends with a failure.
    if (!isHandOver(arguments)) {
        if (!startUpdater(programFolder)) {
            lumoShowUpdateFailureBox();
            return 1;
        }
        return 0;
    }

    removeUnpackFolder();
    // A key that opens a window acts once the main window shows alone: the start-up's waits
    // run its handler, and the picture, kept on top, would cover what it opens.
    OskelApplication::holdWindowKeys(true);
    const auto letWindowKeysGo = qScopeGuard([] { OskelApplication::holdWindowKeys(false); });
    {
        RynPlatformSelectDialog platformDialog(nullptr);
        if (platformDialog.exec() != QDialog::Accepted) {
            qDebug().noquote() << "over";
            return 0;
        }
    }

    const QPixmap splashPicture(config->getStyleOf_PixmapSplash());
    // Lives until the end of the program, like the window it hands over to.
    std::unique_ptr<RynSplashScreen> splash(new RynSplashScreen(splashPicture));
    splash->setMessageRect(QRect(300, 400, 200, 50), Qt::AlignCenter);
    splash->setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash->show();
    splash->showStatusMessage(QObject::tr("程序初始化..."), Qt::black);
    QCoreApplication::processEvents();

    RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(config->getDefaultHost());
    OskelMainWindow window(nullptr);

    // Bounded by the requests' time limit: a silent server delays the start, never stops it.
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    engine->isEngineConnected();

    splash->showStatusMessage(QObject::tr("程序初始化.  "), Qt::black);
    QCoreApplication::processEvents();
    engine->sendRequest_Market_Info();
    engine->sendRequest_Collection_Type();

    splash->showStatusMessage(QObject::tr("程序初始化.. "), Qt::black);
    QCoreApplication::processEvents();
    engine->sendRequest_Market_Collection();

    splash->showStatusMessage(QObject::tr("程序初始化..."), Qt::black);
    QCoreApplication::processEvents();
    engine->startEngine();

    QThread::sleep(1);
    window.showMaximizedPinned();
    splash->finish(&window);
    // Keys pressed until now are handed over here, and held.
    QCoreApplication::processEvents();
    OskelApplication::holdWindowKeys(false);
    return QApplication::exec();
}
