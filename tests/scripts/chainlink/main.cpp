// A program of a test installation that hands over the way the client and the updater do:
// it starts a copy of itself detached and ends, as many times in a row as asked. The last one
// may start a program from elsewhere (as the client opens a browser) that outlives it, may
// stay a while, and just before it ends writes "last-ending.txt" beside it with that
// program's process id (0 without one).
//   chainlink <hand-overs> [<stay in ms> [<program from elsewhere> <argument>...]]
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const int handOvers = arguments.value(0).toInt();
    if (handOvers > 0) {
        arguments[0] = QString::number(handOvers - 1);
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments) ? 0 : 1;
    }
    qint64 outsider = 0;
    if (arguments.size() > 2) {
        // Away from the terminal, so that it holds none of the caller's output open.
        QProcess program;
        program.setProgram(arguments.at(2));
        program.setArguments(arguments.mid(3));
        program.setStandardInputFile(QProcess::nullDevice());
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        if (!program.startDetached(&outsider))
            return 1;
    }
    QThread::msleep(arguments.value(1).toULong());
    QFile ending(QCoreApplication::applicationDirPath() + QStringLiteral("/last-ending.txt"));
    if (!ending.open(QIODevice::WriteOnly))
        return 1;
    ending.write(QByteArray::number(outsider));
    return 0;
}
