/*
 * Puts an update's files into an installation in two phases. First, collect walks the source,
 * creates missing folders and writes each file beside its target as a ".rynnew" copy. Only after
 * every file is staged does swapIn rename each existing target to a ".rynold" backup and the
 * staged copy into its place. Created folders, staged copies and placed files are recorded in
 * lists, so rollBack can undo them on any failure. On success removeBackups deletes the backups.
 */
#include "rynmigratecopy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString stagedSuffix = QStringLiteral(".rynnew");
const QString backupSuffix = QStringLiteral(".rynold");

QString canonical(const QString &path)
{
    // The result is empty when the path does not exist, so callers must check for that before
    // comparing.
    return QFileInfo(path).canonicalFilePath();
}

// A file the installation marks read-only is not replaced, as on Windows.
bool isReadOnly(const QFileInfo &info)
{
    // Only a regular file without owner write permission counts; a folder never does.
    return info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

RynMigrateCopy::RynMigrateCopy(const QString &skippedName)
    : skipped(skippedName)
{
}

bool RynMigrateCopy::isOwnInstallation(const QString &source, const QString &destination,
                                       const QString &ownFolder, const QString &mainProgram,
                                       QString *why)
{
    const QString own = canonical(ownFolder);
    // Without the isEmpty check, a missing own folder and a missing source would both canonicalise
    // to empty strings and compare equal.
    if (own.isEmpty() || canonical(source) != own) {
        *why = QStringLiteral("the source is not the migration program's own folder: ") + source;
        return false;
    }
    // Both sides are canonicalised, so a destination spelled differently, or reached through a
    // link, still matches the folder above.
    const QString parent = canonical(own + QStringLiteral("/.."));
    if (parent.isEmpty() || canonical(destination) != parent) {
        *why = QStringLiteral("the destination is not the installation above it: ") + destination;
        return false;
    }
    const QDir installation(parent);
    if (!QFileInfo(installation.filePath(mainProgram)).isFile()
        || !QFileInfo(installation.filePath(QStringLiteral("Update.json"))).isFile()) {
        *why = QStringLiteral("no main program and Update.json in ") + parent;
        return false;
    }
    return true;
}

bool RynMigrateCopy::copy(const QDir &source, const QDir &destination, bool overwrite)
{
    // Every list is cleared, so one object may run copy more than once; destinationRoot maps the
    // walk's relative names to targets.
    reason.clear();
    files.clear();
    createdFolders.clear();
    staged.clear();
    placed.clear();
    destinationRoot = destination;

    // A missing source, or one that is a link, is refused before anything is written, so there is
    // nothing to roll back.
    if (!QFileInfo(source.path()).isDir() || QFileInfo(source.path()).isSymLink())
        return refuse(QStringLiteral("no source folder ") + source.path());
    // swapIn runs only once every file is staged; a failure in either phase undoes all recorded
    // work.
    if (!collect(source, QString(), overwrite) || !swapIn()) {
        rollBack();
        return false;
    }
    removeBackups();
    return true;
}

bool RynMigrateCopy::refuse(const QString &why)
{
    // Only the first reason is kept; later refusals in the same copy do not replace it.
    if (reason.isEmpty())
        reason = why;
    return false;
}

// Walks the source in name order (hidden entries left out), creating missing folders and
// writing each file beside its target under a temporary name.
bool RynMigrateCopy::collect(const QDir &source, const QString &relative, bool overwrite)
{
    // relative is empty at the root, so the first call checks the destination folder itself.
    const QString targetFolder = destinationRoot.filePath(relative);
    const QFileInfo folderInfo(targetFolder);
    if (folderInfo.isSymLink())
        return refuse(QStringLiteral("a link in the installation: ") + targetFolder);
    // Folders are created parent first as the walk descends, which lets rollBack remove them
    // deepest first.
    if (!folderInfo.exists() && !makeFolder(targetFolder))
        return false;
    if (!QFileInfo(targetFolder).isDir())
        return refuse(QStringLiteral("not a folder in the installation: ") + targetFolder);

    // Without QDir::Hidden, hidden entries are not listed; QDir::System brings in special files
    // only for them to be skipped below.
    const QFileInfoList entries = source.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == skipped)
            continue;
        // For example, entry "a.dll" under relative "plugins" gives "plugins/a.dll", the same path
        // below both roots.
        const QString name = relative.isEmpty() ? entry.fileName()
                                                : relative + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            return refuse(QStringLiteral("a link in the update: ") + entry.filePath());
        if (entry.isDir()) {
            if (!collect(QDir(entry.filePath()), name, overwrite))
                return false;
            continue;
        }
        if (!entry.isFile())
            continue;   // sockets, pipes and devices are no part of an update
        const QString target = destinationRoot.filePath(name);
        const QFileInfo existing(target);
        if (existing.isSymLink())
            return refuse(QStringLiteral("a link in the installation: ") + target);
        if (existing.exists()) {
            // Without overwrite, an existing target is left alone and its file is not staged.
            if (!overwrite)
                continue;
            if (existing.isDir())
                return refuse(QStringLiteral("a folder is in the way of ") + target);
            if (isReadOnly(existing))
                return refuse(QStringLiteral("a read-only file: ") + target);
        }
        if (!stage(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

bool RynMigrateCopy::makeFolder(const QString &path)
{
    if (!QDir().mkdir(path))
        return refuse(QStringLiteral("cannot create ") + path);
    createdFolders.append(path);
    return true;
}

bool RynMigrateCopy::stage(const QString &from, const QString &target)
{
    const QString temporary = target + stagedSuffix;
    // QFile::copy does not replace an existing file, so a leftover copy is removed first; if it
    // remains, or is a dangling link, staging fails.
    QFile::remove(temporary);
    if (QFileInfo(temporary).exists() || QFileInfo(temporary).isSymLink())
        return refuse(QStringLiteral("cannot clear ") + temporary);
    if (!QFile::copy(from, temporary))
        return refuse(QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + temporary);
    // files and staged grow together, so swapIn finds a staged copy for every entry of files.
    staged.append(temporary);
    files.append({from, target});
    return true;
}

// Renames only, from here on: each replaced file becomes its backup, the staged copy takes
// its name.
bool RynMigrateCopy::swapIn()
{
    for (const auto &file : qAsConst(files)) {
        const QString &target = file.second;
        Placed step{target, QString()};
        const QFileInfo existing(target);
        // isSymLink catches a dangling link, which exists() reports as absent.
        if (existing.exists() || existing.isSymLink()) {
            step.backup = target + backupSuffix;
            // QFile::rename does not replace an existing file, so an old backup is removed first.
            QFile::remove(step.backup);
            if (!QFile::rename(target, step.backup))
                return refuse(QStringLiteral("cannot set aside ") + target);
        }
        if (!QFile::rename(target + stagedSuffix, target)) {
            // This step is not yet in placed, so rollBack would not restore it; the original is
            // put back here.
            if (!step.backup.isEmpty())
                QFile::rename(step.backup, target);
            return refuse(QStringLiteral("cannot put in place ") + target);
        }
        // From here on this file is undone through placed, not through staged.
        staged.removeOne(target + stagedSuffix);
        placed.append(step);
    }
    return true;
}

void RynMigrateCopy::rollBack()
{
    // Newest first: each placed target is deleted and its backup renamed back; a target that had
    // no backup is simply deleted.
    std::for_each(placed.rbegin(), placed.rend(), [](const Placed &step) {
        QFile::remove(step.target);
        if (!step.backup.isEmpty())
            QFile::rename(step.backup, step.target);
    });
    placed.clear();
    // Copies staged but never swapped in are deleted.
    for (const QString &temporary : qAsConst(staged))
        QFile::remove(temporary);
    staged.clear();
    // Deepest folder first; rmdir removes only empty folders, so a folder still holding other
    // files stays.
    std::for_each(createdFolders.rbegin(), createdFolders.rend(),
                  [](const QString &folder) { QDir().rmdir(folder); });
    createdFolders.clear();
}

void RynMigrateCopy::removeBackups()
{
    // Backups are kept until every file is in place, so rollBack could still restore them up to
    // this point.
    for (const Placed &step : qAsConst(placed)) {
        if (!step.backup.isEmpty())
            QFile::remove(step.backup);
    }
}
