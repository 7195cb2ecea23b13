#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QVector>

// The stand-in server as a process of its own on loopback, as scripts/run starts it: its
// CPU is never the client's. It keeps the log line of every request it answered, with the
// moment this process read it, so a window of time can be split by request path.
class StandInProcess
{
public:
    ~StandInProcess();

    // Writes the demo account into `dataFolder`, then serves on a free port with the market
    // open ("--start auto") and the public key written to `publicKeyPath`.
    bool start(const QString &program, const QString &dataFolder, const QString &publicKeyPath,
               QString *error);
    void stop();

    quint16 port() const { return m_port; }
    QString password() const { return m_password; }
    qint64 pid() const { return m_process.processId(); }

    // Reads what the server printed so far.
    void readLog();
    // Answered requests read in [fromNs, toNs) of the steady clock, by board-less path.
    QMap<QString, int> requestsBetween(qint64 fromNs, qint64 toNs) const;
    // When the first request whose path ends in `pathEnd` was read at or after `fromNs`; 0 if none.
    qint64 firstRequest(const QString &pathEnd, qint64 fromNs) const;
    // The server's user and system CPU so far, in seconds.
    double cpuSeconds() const;

private:
    struct Request
    {
        qint64 readNs;
        QString path;
    };

    QProcess m_process;
    quint16 m_port = 0;
    QString m_password;
    QByteArray m_pending;
    QVector<Request> m_requests;
};

// Steady-clock nanoseconds: CLOCK_MONOTONIC, the same in every process of the machine.
qint64 steadyNowNs();

// User and system CPU seconds of a process, from /proc/<pid>/stat; -1 when unreadable.
double processCpuSeconds(qint64 pid);
