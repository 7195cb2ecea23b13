/*
 * Builds platform program names and checks that a path is a regular file, not a link to one.
 */
#include "lumoprogramfile.h"

#include <QFileInfo>

QString lumoProgramFileName(const QString &program)
{
#ifdef Q_OS_WIN
    return program + QStringLiteral(".exe");
#else
    return program;
#endif
}

bool lumoIsProgramFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}
