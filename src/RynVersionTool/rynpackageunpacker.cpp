/*
 * Checks and unpacks an update package. unpack empties the target folder and opens the package
 * with QuaZip. If any entry's name fails refusal, the whole package is refused; only then does
 * JlCompress extract everything. Every empty result comes with a reason.
 */
#include "rynpackageunpacker.h"

#include "lumoglobalfunction.h"

#include <JlCompress.h>
#include <quazip.h>
#include <quazipfileinfo.h>

#include <QDir>
#include <QFileInfo>

QString RynPackageUnpacker::refusal(const QString &entryName, bool symbolicLink)
{
    if (symbolicLink)
        return QStringLiteral("a link");
    if (entryName.isEmpty())
        return QStringLiteral("an empty name");
    if (entryName.contains(QLatin1Char('\\')))
        return QStringLiteral("a backslash");
    // A leading slash, or a drive letter such as "C:" in the first two characters, marks an
    // absolute path.
    if (entryName.startsWith(QLatin1Char('/'))
        || (entryName.size() > 1 && entryName.at(1) == QLatin1Char(':')))
        return QStringLiteral("an absolute path");
    // Splitting on slashes refuses only a whole ".." step; a name such as "a..b" passes.
    if (entryName.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("a \"..\" step");
    return QString();
}

QStringList RynPackageUnpacker::unpack(const QString &zipFile, const QString &folder, QString *reason)
{
    LumoGlobalFunction::removeDirNotEmpty(folder);
    // If the folder still exists after removal, emptying failed, so unpacking stops before
    // anything is written.
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder)) {
        *reason = QStringLiteral("the unpack folder cannot be emptied: ") + folder;
        return {};
    }
    if (zipFile.isEmpty()) {
        *reason = QStringLiteral("no package");
        return {};
    }

    {
        // The package is opened in its own block, so this handle is released before JlCompress
        // opens the file again.
        QuaZip zip(zipFile);
        if (!zip.open(QuaZip::mdUnzip)) {
            *reason = QStringLiteral("not a readable package: ") + zipFile;
            return {};
        }
        const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
        if (entries.isEmpty()) {
            *reason = QStringLiteral("an empty package");
            return {};
        }
        // Every entry is checked before anything is extracted, so one bad name leaves the folder
        // empty.
        for (const QuaZipFileInfo64 &entry : entries) {
            const QString why = refusal(entry.name, entry.isSymbolicLink());
            if (!why.isEmpty()) {
                *reason = QStringLiteral("entry \"%1\" is %2").arg(entry.name, why);
                return {};
            }
        }
    }

    const QStringList files = JlCompress::extractDir(zipFile, folder);
    if (files.isEmpty())
        *reason = QStringLiteral("nothing could be unpacked from ") + zipFile;
    return files;
}
