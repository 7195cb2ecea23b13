/*
 * Decides whether an update is needed by comparing the version in Update.json with the update
 * server's. detectVersion checks that the file exists, points the access manager at the update
 * server and, if the engine is connected, starts a single-shot timer and asks for the version. The
 * answer comes through the cache's signal_cache_version into receivedServerVersion, which emits
 * that the version is newest, that a newer package is at some address, or that the check failed.
 * The decided flag, cleared only by detectVersion, lets the first of reply, timeout or missing
 * connection settle the check; the others are then ignored.
 */
#include "rynversiondetector.h"

#include "rynserveraccessmanager.h"
#include "rynservercache.h"
#include "rynserverengine.h"
#include "rynserversettings.h"
#include "rynversiondownloader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

bool isVersionLower(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const int n = qMin(left.size(), right.size());
    for (int i = 0; i < n; ++i) {
        const qlonglong x = left.at(i).toLongLong();
        const qlonglong y = right.at(i).toLongLong();
        if (x != y)
            return x < y;
    }
    // Example: "1.2.10" against "1.2.9" compares 10 with 9 and is not lower; "1.2" against "1.2.0"
    // has equal common parts and fewer parts, so it is lower. An empty string splits into one part
    // that reads as 0.
    return left.size() < right.size();
}

RynVersionDetector::RynVersionDetector(QWidget *parent)
    : QWidget(parent)
{
    // Single-shot, so one request gets at most one timeout.
    replyTimer.setSingleShot(true);
    // The version request has the access manager's time limit; a little more covers its
    // reply being routed.
    replyTimer.setInterval(RynServerAccessManager::getRynServerAccessManagerInstance()->requestTimeout()
                           + 1000);
    // A reply that arrives after this is dropped, because decideNewest has set decided.
    connect(&replyTimer, &QTimer::timeout, this, [this]() {
        qDebug().noquote() << "=========版本回复超时 不检测版本=========";
        decideNewest();
    });
    // Connected once for the detector's lifetime: every version the cache reports reaches
    // receivedServerVersion, whoever asked for it.
    connect(RynServerCache::getRynServerCacheInstance(), &RynServerCache::signal_cache_version,
            this, &RynVersionDetector::receivedServerVersion);
}

RynVersionDetector::~RynVersionDetector() = default;

void RynVersionDetector::setReplyTimeLimit(int milliseconds)
{
    // Takes effect for the timer that detectVersion starts.
    replyTimer.setInterval(milliseconds);
}

int RynVersionDetector::replyTimeLimit() const
{
    return replyTimer.interval();
}

QString RynVersionDetector::updateJsonPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Update.json");
}

QUrl RynVersionDetector::packageUrl(const QString &localZipPath, const QString &remoteZipUrl)
{
    // A local zipUrl wins over whatever address the server sends, and is not checked further here.
    if (!localZipPath.isEmpty())
        return QUrl::fromLocalFile(localZipPath);
    // Downloaded code is run: the server may only name a package on the web.
    const QUrl url(remoteZipUrl, QUrl::TolerantMode);
    return RynVersionDownloader::isWebUrl(url) ? url : QUrl();
}

void RynVersionDetector::detectVersion()
{
    // Cleared so that a repeated check can be settled again.
    decided = false;
    if (!QFileInfo::exists(updateJsonPath())) {
        qDebug().noquote() << "=========未找到Update.json=========" << updateJsonPath();
        emit signal_versionCheckFailed();
        return;
    }
    // The prefix is set before the request is sent, so the version request uses the update server
    // named in the settings.
    RynServerAccessManager::getRynServerAccessManagerInstance()->setUrlPrefix(
        RynServerSettings().updateServer());
    RynServerEngine *engine = RynServerEngine::getRynServerEngineInstance();
    if (engine->isEngineConnected()) {
        qDebug().noquote() << "==========连接服务器 检测版本============";
        // Started before the request so that even an immediate reply finds the timer running and
        // stops it.
        replyTimer.start();
        engine->sendRequest_Update();
    } else {
        qDebug().noquote() << "=========未连接服务器 不检测版本=========";
        decideNewest();
    }
}

void RynVersionDetector::decideNewest()
{
    if (decided)
        return;
    decided = true;
    replyTimer.stop();
    emit signal_alreadyNewestVersion();
}

void RynVersionDetector::receivedServerVersion(QString remoteVersion, QString remoteZipUrl)
{
    // The engine's timers keep asking the update server; only the first answer counts.
    if (decided)
        return;
    decided = true;
    replyTimer.stop();

    // If the file cannot be opened, bytes stay empty; empty input does not parse as JSON, so the
    // check fails below.
    QByteArray bytes;
    QFile file(updateJsonPath());
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << "=========Update.json不可读=========" << error.errorString();
        emit signal_versionCheckFailed();
        return;
    }
    QString localVersion;
    QString localZipPath;
    // A JSON array parses without error but leaves both strings empty, so the local version reads
    // as 0 and any remote version whose first part is above 0 counts as newer.
    if (document.isObject()) {
        localVersion = document.object().value(QStringLiteral("version")).toString();
        localZipPath = document.object().value(QStringLiteral("zipUrl")).toString();
    }
    qDebug().noquote() << QStringLiteral("local: %1 \n remote: %2").arg(localVersion, remoteVersion);

    // An equal or higher local version counts as newest.
    if (!isVersionLower(localVersion, remoteVersion)) {
        qDebug().noquote() << "=========当前版本已经最新，不必更新=========";
        emit signal_alreadyNewestVersion();
        return;
    }
    // The address is chosen only once an update is known to be needed.
    const QUrl url = packageUrl(localZipPath, remoteZipUrl);
    if (!url.isValid()) {
        qDebug().noquote() << "=========更新包地址不是http(s)=========" << remoteZipUrl;
        emit signal_versionCheckFailed();
        return;
    }
    qDebug().noquote() << "=========当前版本滞后，请求下载最新版=========";
    emit signal_newVersionDetected(url);
}
