#include "simclock.h"
#include "simdemoaccount.h"
#include "simserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace {

// One shared stream keeps all stdout writes in order; each line ends with `Qt::endl`, which
// flushes, so a process reading the pipe sees it at once.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Returns false so bool readers can end with `return fail(...)` in one step.
bool fail(const QString& message)
{
    QTextStream(stderr) << "simserver: " << message << Qt::endl;
    return false;
}

// An absent option leaves `*value` at its default. Bounds are inclusive: with 0 to 65535, "--port
// 70000" or "--port x" fails with the range message.
bool readNumber(const QCommandLineParser& parser, const QString& name, qint64 low, qint64 high,
                qint64* value)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const qint64 number = parser.value(name).toLongLong(&ok);
    if (!ok || number < low || number > high)
        return fail(QStringLiteral("--%1 wants a whole number from %2 to %3").arg(name).arg(low).arg(high));
    *value = number;
    return true;
}

bool readOptions(const QCommandLineParser& parser, SimServerOptions* options)
{
    // Defaults are widened to qint64 so every option can go through `readNumber`. They are
    // narrowed back only after all range checks pass, so each cast fits its target.
    qint64 port = options->port, bits = options->keyBits, seed = qint64(options->seed);
    qint64 collections = options->collections, history = options->historyCandles;
    qint64 tick = options->tickSeconds;
    if (!readNumber(parser, QStringLiteral("port"), 0, 65535, &port)
        || !readNumber(parser, QStringLiteral("key-bits"), 1024, 4096, &bits)
        || !readNumber(parser, QStringLiteral("seed"), 0, Q_INT64_C(9007199254740991), &seed)
        || !readNumber(parser, QStringLiteral("collections"), 2, 20000, &collections)
        || !readNumber(parser, QStringLiteral("history"), 1, 50000, &history)
        || !readNumber(parser, QStringLiteral("tick-seconds"), 1, 600, &tick))
        return false;
    // The range check lets any number from 1024 to 4096 through; this narrows it to the three
    // sizes accepted.
    if (bits != 1024 && bits != 2048 && bits != 4096)
        return fail(QStringLiteral("--key-bits takes 1024, 2048 or 4096"));
    options->port = quint16(port);
    options->keyBits = int(bits);
    options->seed = quint64(seed);
    options->collections = int(collections);
    options->historyCandles = int(history);
    options->tickSeconds = int(tick);
    if (parser.isSet(QStringLiteral("fee-rate"))) {
        bool ok = false;
        options->feeRate = parser.value(QStringLiteral("fee-rate")).toDouble(&ok);
        // The rate must be a fraction in [0, 1); "1" or "-0.1" is refused.
        if (!ok || options->feeRate < 0 || options->feeRate >= 1)
            return fail(QStringLiteral("--fee-rate wants a fraction such as 0.003"));
    }
    if (parser.isSet(QStringLiteral("start"))) {
        bool ok = false;
        // "auto" and "hh:mm" are resolved against the present UTC time.
        options->startTime = SimClock::parseStart(parser.value(QStringLiteral("start")),
                                                  QDateTime::currentDateTimeUtc(), &ok);
        if (!ok)
            return fail(QStringLiteral("--start wants \"hh:mm\", \"yyyy-MM-dd hh:mm\" or \"auto\""));
    }
    if (parser.isSet(QStringLiteral("boards"))) {
        const QStringList prefixes = parser.value(QStringLiteral("boards")).split(QLatin1Char(','));
        // Exactly two non-empty prefixes without '/' are accepted; "rz" alone or "a,b,c" fails.
        if (prefixes.size() != 2 || prefixes.at(0).isEmpty() || prefixes.at(1).isEmpty()
            || prefixes.at(0).contains(QLatin1Char('/')) || prefixes.at(1).contains(QLatin1Char('/')))
            return fail(QStringLiteral("--boards wants two prefixes such as rz,rz2"));
        options->boardPrefixes = prefixes;
    }
    // Without "--data", the folder sits beside the executable.
    options->dataFolder = parser.isSet(QStringLiteral("data"))
                              ? parser.value(QStringLiteral("data"))
                              : QCoreApplication::applicationDirPath() + QStringLiteral("/simserver-data");
    // Stays empty when the option is absent, and then no "public key written" line is printed.
    options->publicKeyPath = parser.value(QStringLiteral("write-public-key"));
    if (parser.isSet(QStringLiteral("app-version")))
        options->appVersion = parser.value(QStringLiteral("app-version"));
    return true;
}

// Builds "<date> <time> GET [/<board>]/<path> -> <status>", with the time in China Standard Time.
// A status of 0 prints as "no answer". A request with a "sign" query item also gets whether its
// signature was accepted or why it was refused.
QString logLine(const SimRequest& request)
{
    QString line = SimClock::toCst(request.receivedMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    line += QStringLiteral(" GET ");
    if (!request.board.isEmpty())
        line += QLatin1Char('/') + request.board;
    line += QLatin1Char('/') + request.path;
    line += QStringLiteral(" -> %1").arg(request.httpStatus ? QString::number(request.httpStatus)
                                                           : QStringLiteral("no answer"));
    if (request.hasQueryItem(QStringLiteral("sign"))) {
        line += request.refusal.isEmpty() ? QStringLiteral(" signed ok")
                                          : QStringLiteral(" refused: ") + request.refusal;
    }
    return line;   // never the query: it carries the login key
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in platform server: signed JSONP market data on 127.0.0.1."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on (default 18080)."), QStringLiteral("port")},
        {QStringLiteral("data"), QStringLiteral("Data folder holding the server key (default <program folder>/simserver-data)."), QStringLiteral("folder")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the simulated market (default 1)."), QStringLiteral("number")},
        {QStringLiteral("start"), QStringLiteral("Start the simulated clock at \"hh:mm\" of the latest trading day, at \"yyyy-MM-dd hh:mm\" (China Standard Time), or \"auto\" (10:30 of the latest trading day when the market is closed now)."), QStringLiteral("time")},
        {QStringLiteral("key-bits"), QStringLiteral("Size of a newly generated key: 1024, 2048 (default) or 4096."), QStringLiteral("bits")},
        {QStringLiteral("write-public-key"), QStringLiteral("Write the public key (PEM, SubjectPublicKeyInfo) to this file, e.g. <application folder>/appkeys/jskey.pem."), QStringLiteral("path")},
        {QStringLiteral("collections"), QStringLiteral("Number of collections over both boards (default 24, up to 20000)."), QStringLiteral("count")},
        {QStringLiteral("history"), QStringLiteral("Day candles before the current trading day (default 300, up to 50000)."), QStringLiteral("count")},
        {QStringLiteral("tick-seconds"), QStringLiteral("Trading seconds between two market ticks (default 5)."), QStringLiteral("seconds")},
        {QStringLiteral("fee-rate"), QStringLiteral("Fee rate of the market check (default 0.003)."), QStringLiteral("rate")},
        {QStringLiteral("boards"), QStringLiteral("Path prefixes of the two market boards (default rz,rz2)."), QStringLiteral("a,b")},
        {QStringLiteral("app-version"), QStringLiteral("Version the update check answers (default 1.0.0)."), QStringLiteral("version")},
        {QStringLiteral("demo-account"), QStringLiteral("Write the demo account into the data folder, print how to log in, and exit.")},
    });
    // `process` handles "--help" and unknown options itself and exits the program.
    parser.process(app);

    SimServerOptions options;
    if (!readOptions(parser, &options))
        return 2;
    // Checked after `readOptions` so the demo account honours "--data" and the other options.
    if (parser.isSet(QStringLiteral("demo-account")))
        return SimDemoAccount::writeAndPrint(options);

    SimServer server(options);
    QString error;
    if (!server.start(&error)) {
        fail(error);
        return 1;
    }
    // Each handled request becomes one flushed log line.
    QObject::connect(&server, &SimServer::requestHandled, [](const SimRequest& request) {
        out() << logLine(request) << Qt::endl;
    });
    out() << "simserver listening on " << server.baseUrl() << " (boards "
          << options.boardPrefixes.join(QStringLiteral(", ")) << "), simulated time "
          << server.clock().nowCst().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << " CST" << Qt::endl;
    // A key size differing from the requested one means a key already in the data folder was
    // reused instead of generating a new one.
    if (server.keys().bits() != options.keyBits)
        out() << "kept the existing " << server.keys().bits() << "-bit key of " << options.dataFolder << Qt::endl;
    if (!options.publicKeyPath.isEmpty())
        out() << "public key written to " << options.publicKeyPath << Qt::endl;
    // Serves until the process is ended.
    return app.exec();
}
