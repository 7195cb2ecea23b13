// Stands in for the main program in a test installation: appends its arguments (one line,
// tab-separated) to "recorded-starts.txt" beside it and ends. Like the main program, it
// removes the unpack folder "DownloadUpdator" of its folder at every start.
#include "lumoglobalfunction.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    LumoGlobalFunction::removeDirNotEmpty(folder + QStringLiteral("/DownloadUpdator"));
    QFile record(folder + QStringLiteral("/recorded-starts.txt"));
    if (!record.open(QIODevice::Append))
        return 1;
    record.write(QCoreApplication::arguments().mid(1).join(QLatin1Char('\t')).toUtf8() + '\n');
    return 0;
}
