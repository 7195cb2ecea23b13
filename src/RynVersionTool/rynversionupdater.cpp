/*
 * Wires the update steps together and ends the program. The detector, downloader and unzipper are
 * made without parents and deleted in the destructor. A newest version starts the main program; a
 * new version goes through download and unpacking to the migration program. A failed download
 * reaches the unzipper as an empty path, since the downloader has no connection to failUpdate.
 * Check and unpack failures, and any hand-over that cannot start, show the failure box and exit
 * with 1.
 */
#include "rynversionupdater.h"

#include "lumoprogramfile.h"
#include "lumoupdatefailurebox.h"
#include "rynversiondetector.h"
#include "rynversiondownloader.h"
#include "rynversionunziper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>

RynVersionUpdater::RynVersionUpdater(QObject *parent)
    : QObject(parent)
    , detector(new RynVersionDetector)
    , downloader(new RynVersionDownloader)
    , unziper(new RynVersionUnZiper)
{
    connect(detector, &RynVersionDetector::signal_alreadyNewestVersion,
            this, &RynVersionUpdater::slot_startMain);
    connect(detector, &RynVersionDetector::signal_newVersionDetected,
            downloader, &RynVersionDownloader::slot_downloadFile);
    connect(downloader, &RynVersionDownloader::signal_downloadFinished,
            unziper, &RynVersionUnZiper::slot_unzipFileToDir);
    connect(unziper, &RynVersionUnZiper::signal_unzipFinished,
            this, &RynVersionUpdater::slot_startMigrate);
    connect(detector, &RynVersionDetector::signal_versionCheckFailed,
            this, &RynVersionUpdater::failUpdate);
    connect(unziper, &RynVersionUnZiper::signal_unzipFailed, this, &RynVersionUpdater::failUpdate);
}

// The windows live until the process ends; the event loop has returned by now.
RynVersionUpdater::~RynVersionUpdater()
{
    delete unziper;
    delete downloader;
    delete detector;
}

void RynVersionUpdater::startUpdate()
{
    detector->detectVersion();
}

void RynVersionUpdater::slot_startMain()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // The main program must lie next to the updater; it is started with "MainUpdated" and the
    // program folder as its working directory.
    const QString path = folder + QLatin1Char('/') + lumoProgramFileName(QStringLiteral("Brimla"));
    if (!lumoIsProgramFile(path)) {
        qDebug().noquote() << "=====updater slot_startMain未找到主程序=====";
        qDebug().noquote() << path;
        failUpdate();
        return;
    }
    if (!QProcess::startDetached(path, {QStringLiteral("MainUpdated")}, folder)) {
        qDebug().noquote() << "=====updater 主程序启动失败=====" << path;
        failUpdate();
        return;
    }
    // Exits with 0 only once the detached program has started.
    finish(0);
}

void RynVersionUpdater::slot_startMigrate(QString srcDir)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // srcDir is unpackFolder, which ends with "/", so the name is simply appended.
    const QString path = srcDir + lumoProgramFileName(QStringLiteral("RynVersionMigrate"));
    if (!lumoIsProgramFile(path)) {
        qDebug().noquote() << "=====updater 未找到迁移程序=====" << path;
        failUpdate();
        return;
    }
    // The migration program gets the unpacked folder and the program folder, in that order, and
    // runs in the unpacked folder.
    if (!QProcess::startDetached(path, {srcDir, folder}, srcDir)) {
        qDebug().noquote() << "=====updater 迁移程序启动失败=====" << path;
        failUpdate();
        return;
    }
    finish(0);
}

void RynVersionUpdater::failUpdate()
{
    lumoShowUpdateFailureBox();
    finish(1);
}

void RynVersionUpdater::finish(int exitCode)
{
    // Ends the event loop; exitCode becomes the return value of the application's exec.
    QCoreApplication::exit(exitCode);
}
