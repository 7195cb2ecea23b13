#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class RynVersionDownloader;
}

// Downloads the update package with progress, sizes and remaining time, and hands the saved
// file to the unpack step; an empty path when nothing usable came.
class RynVersionDownloader : public QWidget
{
    Q_OBJECT

public:
    explicit RynVersionDownloader(QWidget *parent = nullptr);
    ~RynVersionDownloader() override;

    static constexpr int maxRedirects = 5;
    static constexpr int defaultStallTimeoutMs = 30000;
    // A download that receives nothing for this long is given up.
    void setStallTimeout(int milliseconds);

    // An http(s) address with a host.
    static bool isWebUrl(const QUrl &url);
    // Whether a redirect from one address to the other is followed: only to http(s), and
    // never from https down to http.
    static bool mayFollowRedirect(const QUrl &from, const QUrl &to);

    // The package is saved in a folder only this user can read, under this name.
    static QString packageFileName() { return QStringLiteral("RynUpdatePackage.zip"); }

signals:
    void signal_downloadFinished(QString filepath);

public slots:
    void slot_downloadFile(QUrl url);
    void onDownloadFinished();
    void calculateSizes(qlonglong received, qlonglong total);
    void updateProgress(qlonglong received, qlonglong total);
    void calculateTimeRemaining(qlonglong received, qlonglong total);

private:
    void request(const QUrl &url);
    void fail(const QString &why);
    QString savePackage(const QByteArray &body);

    Ui::RynVersionDownloader *ui;
    quint32 startTime = 0;
    QString savedPath;
    QNetworkReply *reply = nullptr;
    QNetworkAccessManager *manager;
    int redirects = 0;
    int stallTimeoutMs = defaultStallTimeoutMs;
    std::unique_ptr<QTemporaryDir> packageDir;
};
