#pragma once

#include <QString>
#include <QStringList>

// The way from launch to the running main window. Only the update chain's hand-over
// ("MainUpdated" alone) opens the window; every other launch starts the updater and ends.
class OskelStartup
{
public:
    // The program's own folder and its command line, the program name first.
    OskelStartup(const QString &programFolder, const QStringList &arguments);

    // The whole start-up and then the event loop; the process's exit code.
    int run();

    static bool isHandOver(const QStringList &arguments);
    static QString unpackFolder(const QString &programFolder);
    static QString updaterPath(const QString &programFolder);
    // Starts the updater detached with its own path as its argument; false when it is
    // missing, not a plain file, or the start fails.
    static bool startUpdater(const QString &programFolder);
    static void setApplicationFont();

private:
    void removeUnpackFolder() const;

    QString programFolder;
    QStringList arguments;
};
