/*
 * Builds the application object, hands the command line as UTF-8 text to the start-up, and exits
 * with its result.
 */
#include "oskelapplication.h"
#include "oskelstartup.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    OskelApplication app(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    OskelStartup startup(QCoreApplication::applicationDirPath(), arguments);
    return startup.run();
}
