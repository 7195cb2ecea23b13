/*
 * The migration window's work. startMigrate checks that the source is this program's own folder
 * and the destination the installation above it. It then copies the source over the installation
 * and starts the main program detached with "MainUpdated". Any failure shows the update failure
 * box, and the application exits with 0 or 1.
 */
#include "rynversionmigrate.h"
#include "ui_rynversionmigrate.h"

#include "lumoprogramfile.h"
#include "lumoupdatefailurebox.h"
#include "rynmigratecopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>

RynVersionMigrate::RynVersionMigrate(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RynVersionMigrate)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

RynVersionMigrate::~RynVersionMigrate()
{
    delete ui;
}

void RynVersionMigrate::setMigratePaths(const QString &source, const QString &destination)
{
    sourceFolder = source;
    destinationFolder = destination;
}

bool RynVersionMigrate::copyDirectory(const QDir &source, const QDir &destination, bool overwrite)
{
    // The name given by lumoProgramFileName is skipped at every level of the copy.
    RynMigrateCopy copy(lumoProgramFileName(QStringLiteral("RynVersionMigrate")));
    if (copy.copy(source, destination, overwrite))
        return true;
    qDebug().noquote() << copy.failure();
    return false;
}

bool RynVersionMigrate::startMainProgram(const QString &path)
{
    if (!lumoIsProgramFile(path)) {
        qDebug().noquote() << "=============未找到主程序==================" << path;
        return false;
    }
    // Detached, with the program's folder as its working directory, so it keeps running after this
    // program exits.
    if (!QProcess::startDetached(path, {QStringLiteral("MainUpdated")}, QFileInfo(path).absolutePath())) {
        qDebug().noquote() << "=============主程序启动失败==================" << path;
        return false;
    }
    return true;
}

void RynVersionMigrate::startMigrate()
{
    const QString mainProgram = lumoProgramFileName(QStringLiteral("Brimla"));
    QString why;
    // Only the update this program came with goes into the installation it came for.
    bool ok = RynMigrateCopy::isOwnInstallation(sourceFolder, destinationFolder,
                                                QCoreApplication::applicationDirPath(),
                                                mainProgram, &why);
    if (!ok)
        qDebug().noquote() << why;
    // The copy runs only when the check passed; ok carries the first failure on to the box.
    ok = ok && copyDirectory(QDir(sourceFolder), QDir(destinationFolder), true);
    if (ok) {
        qDebug().noquote() << "=============迁移成功==================";
        ok = startMainProgram(destinationFolder + QLatin1Char('/') + mainProgram);
    } else {
        qDebug().noquote() << "=============迁移失败==================";
    }
    if (!ok)
        lumoShowUpdateFailureBox();
    // This makes app.exec in main return, and main returns the same code.
    QCoreApplication::exit(ok ? 0 : 1);
}
