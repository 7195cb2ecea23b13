#pragma once

// The stand-in server in-process for the engine's tests, with the access manager singleton
// pointed at its first board, and a readable record of what the server received.

#include "rynappfolder.h"
#include "rynserveraccessmanager.h"
#include "simclock.h"
#include "simdemoaccount.h"
#include "simserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

class EngineStandIn
{
public:
    std::unique_ptr<SimServer> server;
    QString password;

    // A Monday morning in trading hours; the clock stands still unless `running`.
    bool start(QString *error, bool running = false)
    {
        if (!dataDir.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        SimServerOptions options;
        options.port = 0;
        options.dataFolder = dataDir.filePath(QStringLiteral("data"));
        options.keyBits = 1024;
        options.publicKeyPath = keyFile();
        options.startTime = SimClock::cstDateTime(QDate(2026, 12, 14), QTime(10, 30));
        password = SimDemoAccount::write(options.dataFolder, {}, error);
        if (password.isEmpty())
            return false;
        server = std::make_unique<SimServer>(options);
        server->clock().setRunning(running);
        if (!server->start(error))
            return false;
        RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(board());
        return true;
    }

    void stop()
    {
        server.reset();
        QFile::remove(keyFile());
        QDir(rynApplicationFolder()).rmdir(QStringLiteral("appkeys"));
    }

    static QString keyFile()
    {
        return rynApplicationFolder() + QStringLiteral("/appkeys/jskey.pem");
    }

    QString board(const QString &prefix = QStringLiteral("rz")) const
    {
        return server->baseUrl(prefix);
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

    static QString describe(const QString &path, QJsonObject params)
    {
        params.remove(QStringLiteral("timestamp"));
        return path + QLatin1Char(' ')
            + QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact));
    }

private:
    QTemporaryDir dataDir;
};
