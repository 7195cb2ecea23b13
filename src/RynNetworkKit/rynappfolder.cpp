/*
 * Cuts the program path after its first whole "/bin" past the first character: "/opt/app/bin/x86"
 * gives "/opt/app/bin", and "/bin" or "/opt/binaries" come back unchanged.
 */
#include "rynappfolder.h"

#include <QCoreApplication>

QString rynApplicationFolderOf(const QString &programFolder)
{
    static const QString component = QStringLiteral("/bin");
    int from = 0;
    for (;;) {
        const int i = programFolder.indexOf(component, from);
        if (i < 0)
            return programFolder;
        const int end = i + component.size();
        // Only a whole component counts: "/binaries" or "/bin2" are other folders.
        if (i > 0 && (end == programFolder.size() || programFolder.at(end) == QLatin1Char('/')))
            return programFolder.left(end);
        // Resuming at i + 1 finds a later match: "/a/binx/bin/c" gives "/a/binx/bin".
        from = i + 1;
    }
}

QString rynApplicationFolder()
{
    return rynApplicationFolderOf(QCoreApplication::applicationDirPath());
}
