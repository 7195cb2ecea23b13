#include "lumoprogramfile.h"

QString lumoProgramFileName(const QString &program)
{
#ifdef Q_OS_WIN
    return program + QStringLiteral(".exe");
#else
    return program;
#endif
}
