#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class RynVersionUnZiper;
}

// Unpacks the downloaded package into "DownloadUpdator" in the program's folder, with a busy
// bar that runs at least two seconds.
class RynVersionUnZiper : public QWidget
{
    Q_OBJECT

public:
    explicit RynVersionUnZiper(QWidget *parent = nullptr);
    ~RynVersionUnZiper() override;

    // <program's folder>/DownloadUpdator/
    static QString unpackFolder();

signals:
    void signal_unzipFinished(QString desPath);
    // Nothing usable was unpacked (no package, a damaged or refused one).
    void signal_unzipFailed();

public slots:
    void slot_unzipFileToDir(QString zipFileName);

private:
    Ui::RynVersionUnZiper *ui;
};
