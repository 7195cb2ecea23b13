/*
 * Writes a zip file with one entry per test entry, each marked as a regular executable file or as
 * a symbolic link.
 */
#include "testpackage.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

bool writeTestPackage(const QString &path, const QList<TestPackageEntry> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const TestPackageEntry &entry : entries) {
        QuaZipNewInfo info(entry.name);
        // The Unix file type and mode go in the high 16 bits of the external attributes: a link
        // with mode 777, or a regular file with mode 755.
        info.externalAttr = (entry.symbolicLink ? 0120777u : 0100755u) << 16;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info))
            return false;
        file.write(entry.content);
        file.close();
    }
    zip.close();
    // Write errors that show up on closing are caught by checking the error state here.
    return zip.getZipError() == 0;
}
