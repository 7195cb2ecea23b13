/*
 * Unpacks the downloaded package into unpackFolder. slot_unzipFileToDir shows the window, keeps it
 * painted for about two seconds, then hands the archive to RynPackageUnpacker; an empty list of
 * unpacked files emits signal_unzipFailed, otherwise signal_unzipFinished with the folder.
 */
#include "rynversionunziper.h"
#include "ui_rynversionunziper.h"

#include "rynpackageunpacker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

RynVersionUnZiper::RynVersionUnZiper(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RynVersionUnZiper)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

RynVersionUnZiper::~RynVersionUnZiper()
{
    delete ui;
}

QString RynVersionUnZiper::unpackFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DownloadUpdator/");
}

void RynVersionUnZiper::slot_unzipFileToDir(QString zipFileName)
{
    showNormal();
    // The busy bar is seen for at least two seconds, however quick the unpacking.
    for (int i = 0; i < 2000; ++i) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }

    const QString folder = unpackFolder();
    QString reason;
    const QStringList files = RynPackageUnpacker::unpack(zipFileName, folder, &reason);
    // The failure reason is only logged; the signal carries none.
    if (files.isEmpty()) {
        qDebug().noquote() << "解压失败" << reason;
        emit signal_unzipFailed();
        return;
    }
    qDebug().noquote() << "解压成功";
    qDebug().noquote() << files;
    emit signal_unzipFinished(folder);
}
