#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Compares the installed version ("Update.json" in the program's folder) with the update
// server's and says where a newer package is, or that there is nothing to update. Never
// shown: it only receives the version reply.
class RynVersionDetector : public QWidget
{
    Q_OBJECT

public:
    explicit RynVersionDetector(QWidget *parent = nullptr);
    ~RynVersionDetector() override;

    void detectVersion();

    // How long the version reply is awaited after the request went out; a server that
    // answers the connection test but never the version then counts as "nothing newer".
    void setReplyTimeLimit(int milliseconds);
    int replyTimeLimit() const;

    static QString updateJsonPath();

    // The package address a version reply leads to: the local "zipUrl" file when one is set,
    // otherwise the server's address, which must be http(s). Invalid when neither is usable.
    static QUrl packageUrl(const QString &localZipPath, const QString &remoteZipUrl);

signals:
    void signal_newVersionDetected(QUrl url);
    void signal_alreadyNewestVersion();
    // "Update.json" missing or unreadable, or no usable package address.
    void signal_versionCheckFailed();

public slots:
    void receivedServerVersion(QString remoteVersion, QString remoteZipUrl);

private:
    void decideNewest();

    QTimer replyTimer;
    bool decided = false;
};

// True when version a is lower than b: parts split on "." compared as numbers (a part that
// is no number counts as 0); with equal common parts the one with fewer parts is lower.
bool isVersionLower(const QString &a, const QString &b);
