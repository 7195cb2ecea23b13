#include "standinprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

#include <chrono>
#include <unistd.h>

// Its readings share one scale with the `readNs` stamps that `readLog` records, so a window taken
// here can be matched against the request log.
qint64 steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double processCpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name may hold blanks: the fields are counted after its closing bracket.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // The split starts at the state field, the third field of the line, so indexes 11 and 12 are
    // fields 14 and 15 (utime and stime). A shorter list means the line was cut off.
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();   // utime, stime
    // Ticks become seconds at the kernel's clock rate; for example, 250 ticks at 100 ticks per
    // second give 2.5 s.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

namespace {

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// Stopping here keeps the server from outliving the bench object.
StandInProcess::~StandInProcess()
{
    stop();
}

bool StandInProcess::start(const QString &program, const QString &dataFolder,
                           const QString &publicKeyPath, QString *error)
{
    // `error` must be non-null, since every failure path writes to it. A timeout after two minutes
    // counts as a failure, just like a nonzero exit code.
    QProcess demo;
    demo.start(program, {QStringLiteral("--data"), dataFolder, QStringLiteral("--demo-account")});
    if (!demo.waitForFinished(120000) || demo.exitCode() != 0) {
        *error = QStringLiteral("the demo account could not be written: ")
                 + QString::fromLocal8Bit(demo.readAllStandardError());
        return false;
    }
    // The password is the first run of non-blank text after "and password" in the demo run's
    // stdout.
    const QRegularExpression passwordText(QStringLiteral("and password (\\S+)"));
    m_password = passwordText.match(QString::fromUtf8(demo.readAllStandardOutput())).captured(1);
    if (m_password.isEmpty()) {
        *error = QStringLiteral("the stand-in printed no demo password");
        return false;
    }

    m_port = freeLoopbackPort();
    // Separate channels keep stderr out of the stdout log that is parsed, while leaving stderr
    // available for the error text.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, {QStringLiteral("--data"), dataFolder, QStringLiteral("--port"),
                              QString::number(m_port), QStringLiteral("--start"),
                              QStringLiteral("auto"), QStringLiteral("--write-public-key"),
                              publicKeyPath});
    QElapsedTimer waited;
    waited.start();
    // Polls in 100 ms steps for up to 60 s. An exited process is checked first, so a crash is
    // reported with its stderr rather than as a timeout.
    while (waited.elapsed() < 60000) {
        if (m_process.state() == QProcess::NotRunning) {
            *error = QStringLiteral("the stand-in ended: ")
                     + QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
        m_process.waitForReadyRead(100);
        // The output gathers in `m_pending` because the "listening on" marker may arrive split
        // over two reads.
        m_pending += m_process.readAllStandardOutput();
        if (m_pending.contains("listening on")) {
            m_pending.clear();
            // A full pipe would stall the server: its log is read as it comes.
            QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLog(); });
            return true;
        }
    }
    *error = QStringLiteral("the stand-in did not report listening");
    return false;
}

// Does nothing when no process is running. Otherwise it asks the server to end, waits up to 5 s,
// then kills it and waits again so the process is gone before returning.
void StandInProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

// Every line from one chunk gets the same stamp: the moment of reading, not of answering. A
// trailing partial line stays in `m_pending` until the next call completes it.
void StandInProcess::readLog()
{
    m_pending += m_process.readAllStandardOutput();
    const qint64 now = steadyNowNs();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // "<date> <time> GET /<board>/<path> -> <status> ..."
        const int get = line.indexOf(" GET ");
        const int arrow = line.indexOf(" -> ");
        // Lines missing either marker, or with the arrow before " GET ", are skipped. The path is
        // everything between the two markers: for " GET /rz/a.html -> 200" it is "/rz/a.html".
        if (get >= 0 && arrow > get)
            m_requests.append({now, QString::fromUtf8(line.mid(get + 5, arrow - get - 5))});
    }
}

// The window is half-open, so a request stamped exactly at `toNs` falls in the next window; each
// call scans every record.
QMap<QString, int> StandInProcess::requestsBetween(qint64 fromNs, qint64 toNs) const
{
    QMap<QString, int> counts;
    for (const Request &request : m_requests) {
        if (request.readNs >= fromNs && request.readNs < toNs)
            ++counts[request.path];
    }
    return counts;
}

// Records are appended in reading order with rising steady-clock stamps, so the first match found
// is the earliest one at or after `fromNs`.
qint64 StandInProcess::firstRequest(const QString &pathEnd, qint64 fromNs) const
{
    for (const Request &request : m_requests) {
        if (request.readNs >= fromNs && request.path.endsWith(pathEnd))
            return request.readNs;
    }
    return 0;
}

// Yields -1 once /proc has no entry, as when the process has ended and `pid()` is 0.
double StandInProcess::cpuSeconds() const
{
    return processCpuSeconds(pid());
}
