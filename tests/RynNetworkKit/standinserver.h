#pragma once

// The stand-in server in-process for the network library's tests and the benchmark: a
// temporary data folder, its public key where the client looks for it, a clock in trading
// hours, the demo account, and a readable record of what the server received.

#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "simclock.h"
#include "simdemoaccount.h"
#include "simserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

class StandInServer
{
public:
    // Set before the start; a Monday morning in trading hours and a small key by default.
    SimServerOptions options;
    std::unique_ptr<SimServer> server;
    QString password;

    StandInServer()
    {
        options.port = 0;
        options.dataFolder = dataDir.filePath(QStringLiteral("data"));
        options.keyBits = 1024;
        options.publicKeyPath = keyFile();
        options.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 30));
    }

    // The demo account, then the server with the access manager singleton pointed at its
    // first board; the clock stands still unless `running`.
    bool start(QString *error, bool running = false)
    {
        if (!writeDemoAccount(error) || !startServer(error, running))
            return false;
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(board());
        return true;
    }

    // The server alone.
    bool startServer(QString *error, bool running = false)
    {
        if (!hasDataDir(error))
            return false;
        server = std::make_unique<SimServer>(options);
        server->clock().setRunning(running);
        return server->start(error);
    }

    // The demo account, holding the first few of `prices` (collection id to price).
    bool writeDemoAccount(QString *error, const QMap<QString, double> &prices = {})
    {
        if (!hasDataDir(error))
            return false;
        password = SimDemoAccount::write(options.dataFolder, prices, error);
        return !password.isEmpty();
    }

    // An account beside the demo one, as an operator writes it in the server's settings
    // ("tel", "password", "name", "account", "money" in yuan, "favourites" ...); read at the
    // server's next start.
    bool addAccount(const QJsonObject &account, QString *error)
    {
        if (!hasDataDir(error))
            return false;
        QDir().mkpath(options.dataFolder);
        QFile file(QDir(options.dataFolder).filePath(QStringLiteral("accounts.json")));
        QJsonObject settings;
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot read %1").arg(file.fileName());
                return false;
            }
            settings = QJsonDocument::fromJson(file.readAll()).object();
            file.close();
        }
        QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
        accounts.append(account);
        settings.insert(QStringLiteral("accounts"), accounts);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0) {
            *error = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
        return true;
    }

    void stop()
    {
        server.reset();
        QFile::remove(keyFile());
        QDir(rynApplicationFolder()).rmdir(QStringLiteral("appkeys"));
    }

    // Whether every request of the access manager singleton was answered within ten seconds.
    static bool waitIdle()
    {
        RynServerAccessManager *access = RynServerAccessManager::getRynServerAccessManagerInstance();
        return QTest::qWaitFor([access]() { return access->pendingReplies.isEmpty(); }, 10000);
    }

    static QString keyFile()
    {
        return rynApplicationFolder() + QStringLiteral("/appkeys/jskey.pem");
    }

    QString board(const QString &prefix = QStringLiteral("rz")) const
    {
        return server->baseUrl(prefix);
    }

    static QString compact(const QJsonObject &object)
    {
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    // The login parameters of the demo account.
    QString loginJson() const
    {
        return compact({{"tel", SimDemoAccount::tel()}, {"password", password}});
    }

    // One line per request: its path and its parameters without the time stamp, in compact
    // JSON, so value types show ("page":"1" against "page":1). Sorted: requests sent together
    // travel over several connections and may arrive in any order. The heartbeat runs on its
    // own timer and is left out.
    QStringList received() const
    {
        QStringList lines;
        for (const SimRequest &request : server->requests()) {
            if (request.path == QLatin1String("sync.html")
                || request.path == QLatin1String("myaccount.html"))
                continue;
            lines.append(describe(request.path, request.params));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The paths received, in the order they came, the heartbeat left out.
    QStringList receivedPaths() const
    {
        QStringList paths;
        for (const SimRequest &request : server->requests()) {
            if (request.path != QLatin1String("myaccount.html"))
                paths.append(request.path);
        }
        return paths;
    }

    static QString describe(const QString &path, QJsonObject params)
    {
        params.remove(QStringLiteral("timestamp"));
        return path + QLatin1Char(' ') + compact(params);
    }

private:
    QTemporaryDir dataDir;

    bool hasDataDir(QString *error) const
    {
        if (dataDir.isValid())
            return true;
        *error = QStringLiteral("no temporary folder");
        return false;
    }
};

// Runs `action` once, from the event loop that runs then, as soon as the server has received
// a request of `path`: with the answer delayed, while the client still waits for it. The
// server's delay runs on this thread's timers, which fire in the order they fall due, so the
// action comes first.
class WhenReceived
{
public:
    WhenReceived(const SimServer *server, const QString &path, std::function<void()> action)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, server, path, action] {
            if (server->requestsOf(path).isEmpty())
                return;
            poll.stop();
            action();
            done = true;
        });
        poll.start(5);
    }

    bool ran() const { return done; }

private:
    QTimer poll;
    bool done = false;
};
