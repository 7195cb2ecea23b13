#include "clientharness.h"
#include "oskelapplication.h"
#include "oskelstartup.h"
#include "standinprocess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// The client as a user meets it, against the stand-in server in a process of its own on
// loopback: the time from the start of the client's start-up to the first market list shown
// (a fresh client process for each run), and the client's CPU use over a minute idle on the
// market list, logged in. The client runs from a copy of this program in a temporary
// installation, whose server settings point at the stand-in; there it runs the same start-up
// as the program's main after the updater's hand-over ("MainUpdated"), with ClientHarness
// answering the platform dialog (platform 1) and the login dialog.

namespace {

using Fields = QMap<QString, QString>;

// The demo account's password, handed to the client for its login.
const char passwordVariable[] = "BENCH_CLIENT_PASSWORD";

// "word key=value key=value ..." as the child prints it.
Fields readFields(const QByteArray &line)
{
    // The first word always becomes "kind". Each word with an '=' after its first character
    // becomes a field, split at its first '='. For example, "start main=5 x=a=b" gives kind start,
    // main 5 and x "a=b". Other words are skipped, and a repeated key keeps its last value.
    Fields fields;
    const QList<QByteArray> words = line.trimmed().split(' ');
    fields.insert(QStringLiteral("kind"), QString::fromUtf8(words.value(0)));
    for (const QByteArray &word : words) {
        const int equals = word.indexOf('=');
        if (equals > 0)
            fields.insert(QString::fromUtf8(word.left(equals)), QString::fromUtf8(word.mid(equals + 1)));
    }
    return fields;
}

struct ChildRun
{
    // The parent's steady-clock time just before the child starts, the origin of the launch
    // figures.
    qint64 spawnNs = 0;
    // Every field line, in the order it arrived.
    QList<Fields> lines;
    // Raw "count " lines, printed unchanged by idleFigure.
    QList<QByteArray> counts;
    // The stand-in's CPU seconds when each kind of line was read, by "kind phase".
    QMap<QString, double> serverCpu;
    // The idle windows, by phase.
    QMap<QString, Fields> begins;
    // One per idle phase, in the order the child ended them.
    QList<Fields> ends;
    // Set by a child's "error " line, the time limit or a failed start. If still empty, a crash or
    // non-zero exit sets it.
    QString error;

    // Returns the first line of the kind, or empty Fields when there is none, which callers treat
    // as a failed run.
    Fields first(const QString &kind) const
    {
        for (const Fields &fields : lines) {
            if (fields.value(QStringLiteral("kind")) == kind)
                return fields;
        }
        return Fields();
    }
};

class Bench
{
public:
    QTemporaryDir installation;
    StandInProcess standIn;

    QString binFolder() const { return installation.filePath(QStringLiteral("bin")); }
    QString client() const { return binFolder() + QStringLiteral("/bench_client"); }

    bool prepare(QString *error)
    {
        if (!installation.isValid() || !QDir().mkpath(binFolder() + QStringLiteral("/appkeys"))) {
            *error = QStringLiteral("no temporary installation");
            return false;
        }
        // The client reads its key file and server settings from its program's folder.
        if (!QFile::copy(QCoreApplication::applicationFilePath(), client())) {
            *error = QStringLiteral("could not copy the program into the installation");
            return false;
        }
        if (!standIn.start(QStringLiteral(BENCH_SIMSERVER), installation.filePath(QStringLiteral("simserver-data")),
                           binFolder() + QStringLiteral("/appkeys/jskey.pem"), error))
            return false;
        QSettings settings(binFolder() + QStringLiteral("/ServerAddress.ini"), QSettings::IniFormat);
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(standIn.port());
        for (const QString &platform : {QStringLiteral("TQ"), QStringLiteral("RZ")})
            settings.setValue(QStringLiteral("DefaultHost/") + platform, base + platform.toLower() + QLatin1Char('/'));
        settings.setValue(QStringLiteral("Update/Server"), base);
        settings.sync();
        // sync writes the file now, so a write failure shows in status before any child reads it.
        return settings.status() == QSettings::NoError;
    }

    // Starts the copy with --child plus arguments and runs a local event loop until it exits or
    // limitSeconds pass, parsing stdout as it arrives. The child's stderr goes to client-N.log in
    // the installation.
    ChildRun runClient(const QStringList &arguments, int number, int limitSeconds)
    {
        ChildRun run;
        QProcess process;
        // Not on the command line, which every user of the machine can read.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(passwordVariable), standIn.password());
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(installation.filePath(QStringLiteral("client-%1.log").arg(number)));
        QByteArray pending;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
            standIn.readLog();
            pending += process.readAllStandardOutput();
            // Output arrives in arbitrary pieces, so only complete lines are parsed. A partial
            // tail waits in pending for the next read.
            int end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.startsWith("count ")) {
                    run.counts.append(line);
                } else if (line.startsWith("error ")) {
                    run.error = QString::fromUtf8(line.mid(6));
                } else {
                    const Fields fields = readFields(line);
                    const QString kind = fields.value(QStringLiteral("kind"));
                    const QString phase = fields.value(QStringLiteral("phase"));
                    run.lines.append(fields);
                    // Keyed by kind and phase, so a later line with the same pair replaces the
                    // sample. idleFigure subtracts each phase's idle-begin sample from its
                    // idle-end sample.
                    run.serverCpu.insert(kind + QLatin1Char(' ') + phase, standIn.cpuSeconds());
                    if (kind == QLatin1String("idle-begin"))
                        run.begins.insert(phase, fields);
                    else if (kind == QLatin1String("idle-end"))
                        run.ends.append(fields);
                }
            }
        });
        // QOverload picks the two-argument finished signal, whose arrival ends the wait.
        QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        // The error is set before the kill. The finished signal that follows quits the loop, and
        // the exit-code check below then keeps the timeout message.
        QTimer::singleShot(limitSeconds * 1000, &loop, [&] {
            run.error = QStringLiteral("the client did not end in time");
            process.kill();
        });
        // Taken just before start, so the launch figures include process creation.
        run.spawnNs = steadyNowNs();
        process.start(client(), QStringList{QStringLiteral("--child")} + arguments);
        // If the child does not start within 10 s, the loop is skipped and the error stands.
        if (!process.waitForStarted(10000))
            run.error = QStringLiteral("the client did not start");
        else
            loop.exec();
        process.waitForFinished(5000);
        standIn.readLog();
        // A crash or non-zero exit becomes an error naming the child's log, unless an earlier
        // error already explains the run.
        if (run.error.isEmpty() && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
            run.error = QStringLiteral("the client ended with code %1; see %2")
                            .arg(process.exitCode())
                            .arg(installation.filePath(QStringLiteral("client-%1.log").arg(number)));
        return run;
    }
};

double ms(const Fields &fields, const QString &to, const QString &from)
{
    // The difference of two nanosecond fields in ms. A missing field reads as 0. For example, to
    // 3500000 and from 1000000 give 2.5.
    return (fields.value(to).toLongLong() - fields.value(from).toLongLong()) / 1e6;
}

struct Spread
{
    double median, low, high;
};

Spread spread(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    // An even count takes the mean of the two middle values, so {1,2,3,10} gives 2.5.
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    return {median, values.first(), values.last()};
}

QString machine()
{
    // Takes the first "model name" line of /proc/cpuinfo. The model stays empty when the file
    // can't be opened or has no such line.
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    QString model;
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : cpuinfo.readAll().split('\n')) {
            if (line.startsWith("model name")) {
                model = QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
                break;
            }
        }
    }
    return QStringLiteral("%1 cores (%2)").arg(QThread::idealThreadCount()).arg(model);
}

// Starts a fresh child per run. The first run with an error or without a start line ends the
// figure and returns 1, printing nothing.
int startFigure(Bench &bench, int runs)
{
    QVector<double> launched, started, dialog, toWindow, toAnswer, toRows, toPaint;
    QString platform;
    int rows = 0;
    for (int i = 1; i <= runs; ++i) {
        const ChildRun run = bench.runClient({QStringLiteral("start")}, i, 150);
        const Fields f = run.first(QStringLiteral("start"));
        if (!run.error.isEmpty() || f.isEmpty()) {
            std::fprintf(stderr, "start run %d: %s\n", i, qPrintable(run.error));
            return 1;
        }
        // Subtracts the parent's spawnNs from the child's list_shown, so this figure includes
        // process creation that the main-relative figures leave out.
        launched << (f.value(QStringLiteral("list_shown")).toLongLong() - run.spawnNs) / 1e6;
        started << ms(f, QStringLiteral("list_shown"), QStringLiteral("main"));
        dialog << ms(f, QStringLiteral("dialog_answered"), QStringLiteral("dialog_shown"));
        toWindow << ms(f, QStringLiteral("window_shown"), QStringLiteral("main"));
        toRows << ms(f, QStringLiteral("list_stored"), QStringLiteral("main"));
        const qint64 answered = bench.standIn.firstRequest(QStringLiteral("market/list.html"), run.spawnNs);
        toAnswer << (answered - f.value(QStringLiteral("main")).toLongLong()) / 1e6;
        toPaint << ms(f, QStringLiteral("list_shown"), QStringLiteral("window_shown"));
        // Platform and rows are taken from the last run only.
        platform = f.value(QStringLiteral("platform"));
        rows = f.value(QStringLiteral("rows")).toInt();
    }
    std::printf("Start to first market list shown (%s platform, %d runs, a fresh client each; ms):\n",
                qPrintable(platform), runs);
    std::printf("                                           median       min       max\n");
    auto row = [](const char *name, const QVector<double> &values) {
        const Spread s = spread(values);
        std::printf("  %-38s %9.1f %9.1f %9.1f\n", name, s.median, s.low, s.high);
    };
    row("main entry -> list shown", started);
    row("process launch -> list shown", launched);
    row("  of it: platform dialog up (answered)", dialog);
    row("  main entry -> main window shown", toWindow);
    row("  main entry -> first list answered", toAnswer);
    row("  main entry -> first list stored", toRows);
    row("  main window shown -> table painted", toPaint);
    std::printf("  (%d rows; the start-up sleeps one second before it shows the window. The platform\n"
                "   dialog is answered as soon as it shows: its build and show are in the figure,\n"
                "   a user's reading time is not)\n", rows);
    return 0;
}

// Every phase is timed by the child itself. Server requests and CPU are matched to each phase
// through its idle-begin and idle-end lines.
int idleFigure(Bench &bench, int settleSeconds, int seconds, bool count, bool split)
{
    QStringList arguments{QStringLiteral("idle"), QStringLiteral("--phone"), QStringLiteral("13800000000"),
                          QStringLiteral("--settle"), QString::number(settleSeconds),
                          QStringLiteral("--seconds"), QString::number(seconds)};
    if (count)
        arguments << QStringLiteral("--count");
    if (split)
        arguments << QStringLiteral("--split");
    // Allows the settle time plus three measured spans, one per phase when split is on, plus 150
    // s. With the defaults, 10 + 180 + 150 gives 340 s.
    const ChildRun run = bench.runClient(arguments, 0, settleSeconds + 3 * seconds + 150);
    // At least one idle-end line is needed for any row.
    if (!run.error.isEmpty() || run.ends.isEmpty()) {
        std::fprintf(stderr, "idle run: %s\n", qPrintable(run.error));
        return 1;
    }
    const QString platform = run.first(QStringLiteral("start")).value(QStringLiteral("platform"));
    std::printf("Idle on the market list, logged in (%s platform, after %d s of settling):\n",
                qPrintable(platform), settleSeconds);
    static const QMap<QString, QString> phaseNames{
        {QStringLiteral("polling"), QStringLiteral("as the client runs")},
        {QStringLiteral("no-polling"), QStringLiteral("polling stopped")},
        {QStringLiteral("no-polling-no-ticker"), QStringLiteral("polling and message ticker stopped")}};
    for (const Fields &end : run.ends) {
        const QString phase = end.value(QStringLiteral("phase"));
        // A phase without an idle-begin line yields empty Fields, so its "at" reads as 0.
        const Fields begin = run.begins.value(phase);
        const double wall = end.value(QStringLiteral("wall")).toDouble();
        const double user = end.value(QStringLiteral("user")).toDouble();
        const double system = end.value(QStringLiteral("system")).toDouble();
        // CPU share is user plus system time over wall time. For example, 0.6 s over 60 s is 1 %
        // of one core.
        std::printf("  %s, %.1f s: client CPU %.2f %% of one core (user %.3f s, system %.3f s)\n",
                    qPrintable(phaseNames.value(phase, phase)), wall, 100 * (user + system) / wall,
                    user, system);
        const QMap<QString, int> requests = bench.standIn.requestsBetween(
            begin.value(QStringLiteral("at")).toLongLong(), end.value(QStringLiteral("at")).toLongLong());
        int total = 0;
        for (int n : requests)
            total += n;
        const double server = run.serverCpu.value(QStringLiteral("idle-end ") + phase)
                              - run.serverCpu.value(QStringLiteral("idle-begin ") + phase);
        std::printf("    requests answered by the stand-in: %.2f/s (its own CPU %.2f %% of one core)\n",
                    total / wall, 100 * server / wall);
        for (auto it = requests.begin(); it != requests.end(); ++it)
            std::printf("      %-36s %6.2f/s\n", qPrintable(it.key()), it.value() / wall);
    }
    for (const QByteArray &line : run.counts)
        std::printf("  %s\n", line.constData());
    return 0;
}

int clientMain(int argc, char *argv[], qint64 mainNs)
{
    // The child's role. It declares the same options the parent may pass, so parsing does not
    // reject them.
    OskelApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("start or idle"));
    parser.addOptions({{QStringLiteral("child"), QStringLiteral("Run as the client.")},
                       {QStringLiteral("phone"), QStringLiteral("Login phone."), QStringLiteral("phone")},
                       {QStringLiteral("settle"), QStringLiteral("Seconds."), QStringLiteral("seconds")},
                       {QStringLiteral("seconds"), QStringLiteral("Seconds."), QStringLiteral("seconds")},
                       {QStringLiteral("count"), QStringLiteral("Count paints and timers.")},
                       {QStringLiteral("split"), QStringLiteral("Measure without polling and ticker too.")}});
    parser.process(app);
    ClientHarness::Idle idle;
    // Only idle mode fills Idle. Start mode runs the harness with a default-constructed Idle.
    if (parser.positionalArguments().value(0) == QLatin1String("idle")) {
        idle.phone = parser.value(QStringLiteral("phone"));
        // Read from the environment that runClient set, rather than from the command line.
        idle.password = qEnvironmentVariable(passwordVariable);
        idle.settleSeconds = parser.value(QStringLiteral("settle")).toInt();
        idle.seconds = parser.value(QStringLiteral("seconds")).toInt();
        idle.count = parser.isSet(QStringLiteral("count"));
        idle.split = parser.isSet(QStringLiteral("split"));
    }
    ClientHarness harness(mainNs, idle);
    // Installed on the application, so the harness sees the events of every object.
    app.installEventFilter(&harness);
    OskelStartup startup(QCoreApplication::applicationDirPath(),
                         {QCoreApplication::applicationFilePath(), QStringLiteral("MainUpdated")});
    return startup.run();
}

} // namespace

int main(int argc, char *argv[])
{
    // Taken before anything else, so figures measured from main include building the application.
    const qint64 mainNs = steadyNowNs();
    // The parent always puts --child first, so only the first argument is checked.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return clientMain(argc, argv, mainNs);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The client's start and idle figures against the stand-in."));
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("runs"), QStringLiteral("Starts to time (default 7)."), QStringLiteral("n")},
                       {QStringLiteral("seconds"), QStringLiteral("Idle seconds measured (default 60)."), QStringLiteral("s")},
                       {QStringLiteral("settle"), QStringLiteral("Seconds after the login before measuring (default 10)."), QStringLiteral("s")},
                       {QStringLiteral("only"), QStringLiteral("start or idle."), QStringLiteral("figure")},
                       {QStringLiteral("count"), QStringLiteral("Also count paints and timer events while idle (costs a little).")},
                       {QStringLiteral("split"), QStringLiteral("Then measure as long with the polling stopped, and with the ticker stopped too.")},
                       {QStringLiteral("keep"), QStringLiteral("Keep the temporary installation with the clients' logs.")}});
    parser.process(app);
    // An unset option takes its default, and a given value that does not parse as a number reads
    // as 0. std::max below raises such a value to 1.
    const int runs = parser.isSet(QStringLiteral("runs")) ? parser.value(QStringLiteral("runs")).toInt() : 7;
    const int seconds = parser.isSet(QStringLiteral("seconds")) ? parser.value(QStringLiteral("seconds")).toInt() : 60;
    const int settle = parser.isSet(QStringLiteral("settle")) ? parser.value(QStringLiteral("settle")).toInt() : 10;
    const QString only = parser.value(QStringLiteral("only"));

    Bench bench;
    QString error;
    if (!bench.prepare(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(QStringLiteral("keep"))) {
        // The temporary folder then survives the bench, with each child's stderr log inside.
        bench.installation.setAutoRemove(false);
        std::printf("Installation and logs kept in %s\n", qPrintable(bench.installation.path()));
    }
    std::printf("Machine: %s\n", qPrintable(machine()));
    // Flushed before each figure, so the machine line and earlier tables appear before a long run
    // begins.
    std::fflush(stdout);
    int result = 0;
    if (only.isEmpty() || only == QLatin1String("start"))
        result |= startFigure(bench, std::max(1, runs));
    std::fflush(stdout);
    if (only.isEmpty() || only == QLatin1String("idle"))
        result |= idleFigure(bench, settle, std::max(1, seconds), parser.isSet(QStringLiteral("count")),
                             parser.isSet(QStringLiteral("split")));
    bench.standIn.stop();
    return result;
}
