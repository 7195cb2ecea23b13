#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// Copies an unpacked update over the installation as one step: every file is first written
// beside its target under a temporary name, then the targets are swapped in, each replaced
// file kept as a backup until all are in place. On any failure everything done is undone, so
// the installation is either wholly old or wholly new. Links are never followed: a link in
// the update, or in the way of a file of it, fails the copy.
class RynMigrateCopy
{
public:
    // Skipped at every level, files and folders alike: the migration program itself.
    explicit RynMigrateCopy(const QString &skippedName);

    bool copy(const QDir &source, const QDir &destination, bool overwrite);
    QString failure() const { return reason; }

    // Whether `source` is `ownFolder` and `destination` the installation it lies in: the
    // folder above it, holding the main program and "Update.json".
    static bool isOwnInstallation(const QString &source, const QString &destination,
                                  const QString &ownFolder, const QString &mainProgram,
                                  QString *why);

private:
    struct Placed
    {
        QString target;
        QString backup;   // empty when the target did not exist
    };

    bool collect(const QDir &source, const QString &relative, bool overwrite);
    bool makeFolder(const QString &path);
    bool stage(const QString &from, const QString &target);
    bool swapIn();
    void rollBack();
    void removeBackups();
    bool refuse(const QString &why);

    QString skipped;
    QString reason;
    QDir destinationRoot;
    QList<QPair<QString, QString>> files;   // source file, target path
    QStringList createdFolders;
    QStringList staged;                      // temporary copies beside their targets
    QList<Placed> placed;
};
