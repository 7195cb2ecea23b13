#pragma once

#include <QObject>
#include <QString>

class RynVersionDetector;
class RynVersionDownloader;
class RynVersionUnZiper;

// Chains the version check, the download and the unpacking, and hands over to the main
// program or to the migration program of the unpacked package. Every outcome ends the
// program: 0 after a started hand-over, 1 after the update failure box.
class RynVersionUpdater : public QObject
{
    Q_OBJECT

public:
    explicit RynVersionUpdater(QObject *parent = nullptr);
    ~RynVersionUpdater() override;

    void startUpdate();

public slots:
    void slot_startMain();
    void slot_startMigrate(QString srcDir);

private:
    void failUpdate();
    void finish(int exitCode);

    RynVersionDetector *detector;
    RynVersionDownloader *downloader;
    RynVersionUnZiper *unziper;
};
