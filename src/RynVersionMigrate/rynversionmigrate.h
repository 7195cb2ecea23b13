#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace Ui {
class RynVersionMigrate;
}

// The migration program's window: copies the unpacked update (its own folder) over the
// installation above it, then starts the main program with "MainUpdated".
class RynVersionMigrate : public QWidget
{
    Q_OBJECT

public:
    explicit RynVersionMigrate(QWidget *parent = nullptr);
    ~RynVersionMigrate() override;

    void setMigratePaths(const QString &source, const QString &destination);
    // True when every file is in place; on false the destination is as it was.
    static bool copyDirectory(const QDir &source, const QDir &destination, bool overwrite);
    // Starts it with "MainUpdated"; false when it is missing or does not start.
    static bool startMainProgram(const QString &path);

public slots:
    // Copies and hands over, then ends the program: 0 when the main program was started,
    // 1 after the update failure box.
    void startMigrate();

private:
    Ui::RynVersionMigrate *ui;
    QString sourceFolder;
    QString destinationFolder;
};
