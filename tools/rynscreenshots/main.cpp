// Writes one picture per window and state into the output folder. Without --shot it runs
// every shot whose name contains the filter, each in a child process of its own.

#include "shotregistry.h"

#include "oskelapplication.h"
#include "oskelstartup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QTextStream>

namespace {

int runOneShot(const QString &name, const QString &outDir)
{
    for (const ShotEntry &shot : registeredShots()) {
        if (shot.name != name)
            continue;
        ShotContext ctx(name, outDir);
        if (!shot.beforeStart)
            ctx.startProgram();
        if (ctx.started())
            shot.run(ctx);
        QTextStream out(stdout);
        for (const QString &file : ctx.written())
            out << file << '\n';
        return ctx.failed() || ctx.written().isEmpty() ? 1 : 0;
    }
    QTextStream(stderr) << "no shot named " << name << '\n';
    return 2;
}

int runShots(const QString &filter, const QString &outDir)
{
    QTextStream err(stderr);
    QStringList failed;
    int ran = 0;
    // Shots run one at a time in name order. Each starts this same executable again with --out and
    // --shot, so every shot gets a fresh process. An empty filter matches every name.
    for (const ShotEntry &shot : registeredShots()) {
        if (!shot.name.contains(filter))
            continue;
        ++ran;
        QProcess child;
        // The child's output goes straight to this process's own stdout and stderr.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--out"), outDir, QStringLiteral("--shot"), shot.name});
        // A child still running after 120 s (120000 ms), a crash, or a nonzero exit counts as a
        // failure. kill() stops a hung child and does nothing to one that already ended.
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            child.kill();
            child.waitForFinished();
            failed.append(shot.name);
        }
    }
    if (ran == 0) {
        err << "no shot matches \"" << filter << "\"\n";
        return 1;
    }
    if (!failed.isEmpty()) {
        err << "failed shots: " << failed.join(QLatin1Char(' ')) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The client's application object and font, as its windows are drawn there.
    OskelApplication app(argc, argv);
    OskelStartup::setApplicationFont();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Pictures of the windows."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Output folder."),
                                       QStringLiteral("folder"), QStringLiteral("screenshots"));
    const QCommandLineOption shotOption(QStringLiteral("shot"),
                                        QStringLiteral("Run this one shot in this process."),
                                        QStringLiteral("name"));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("List the shots."));
    parser.addOptions({outOption, shotOption, listOption});
    parser.addPositionalArgument(QStringLiteral("filter"),
                                 QStringLiteral("Only shots whose name contains this."), QStringLiteral("[filter]"));
    parser.process(app);

    // --list wins over every other option and exits before any folder is made.
    if (parser.isSet(listOption)) {
        QTextStream out(stdout);
        for (const ShotEntry &shot : registeredShots())
            out << shot.name << '\n';
        return 0;
    }
    // The default is "screenshots" in the working folder, made absolute before it is handed to the
    // children.
    const QString outDir = QDir(parser.value(outOption)).absolutePath();
    if (!QDir().mkpath(outDir)) {
        QTextStream(stderr) << "cannot create " << outDir << '\n';
        return 1;
    }
    if (parser.isSet(shotOption))
        return runOneShot(parser.value(shotOption), outDir);
    // value(0) is empty when no filter is given, which selects every shot.
    return runShots(parser.positionalArguments().value(0), outDir);
}
