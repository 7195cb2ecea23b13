/*
 * Fetches the update package and reports where it was saved. slot_downloadFile checks the address
 * and request sends a GET with manual redirects and a transfer timeout, showing the window. While
 * data arrives, updateProgress fills the bar and the size and time labels. onDownloadFinished
 * follows allowed redirects by calling request again, up to maxRedirects, and otherwise checks the
 * error and HTTP status and stores the body in a private temporary folder. Every outcome emits
 * signal_downloadFinished, with an empty path when nothing usable was saved.
 */
#include "rynversiondownloader.h"
#include "ui_rynversiondownloader.h"

#include "ryndownloadprogresstext.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkRequest>

namespace {

// Truncated to 32 bits; only differences between two such values are used, for the elapsed time.
quint32 nowSeconds()
{
    return quint32(QDateTime::currentSecsSinceEpoch());
}

} // namespace

RynVersionDownloader::RynVersionDownloader(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RynVersionDownloader)
    , manager(new QNetworkAccessManager(this))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Fixed to the size the layout asks for, so the frameless window cannot be resized.
    setFixedSize(minimumSizeHint());
}

RynVersionDownloader::~RynVersionDownloader()
{
    delete ui;
}

bool RynVersionDownloader::isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void RynVersionDownloader::setStallTimeout(int milliseconds)
{
    stallTimeoutMs = milliseconds;
}

// Example: http to https is followed; https to http, and any step to a non-web address, are
// refused.
bool RynVersionDownloader::mayFollowRedirect(const QUrl &from, const QUrl &to)
{
    // The package is run: a step down to http would let anyone on the way replace it.
    return isWebUrl(to)
           && !(from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"));
}

void RynVersionDownloader::slot_downloadFile(QUrl url)
{
    // The redirect count belongs to the whole download, so it is reset here and not in request,
    // which each redirect calls again.
    redirects = 0;
    // Only a web address or a package file on this computer ("zipUrl") is fetched.
    if (!isWebUrl(url) && !url.isLocalFile()) {
        show();
        fail(QStringLiteral("not an http(s) or file address: ") + url.toString());
        return;
    }
    request(url);
}

void RynVersionDownloader::request(const QUrl &url)
{
    // Reset for every request, redirects included, since the new reply's progress starts from
    // zero.
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->downloadLabel->setText(QStringLiteral("下载更新文件中"));
    ui->timeLabel->setText(RynDownloadProgressText::timeLabel(QStringLiteral("--")));
    startTime = nowSeconds();

    QNetworkRequest request(url);
    // Redirects are handled by hand so that each step passes mayFollowRedirect and the redirect
    // count.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // A transfer that stalls this long ends the reply with an error, which the error branch of
    // onDownloadFinished reports.
    request.setTransferTimeout(stallTimeoutMs);
    // A reply replaced here by a newer request is ignored when it finishes, by the sender check in
    // onDownloadFinished.
    reply = manager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, &RynVersionDownloader::updateProgress);
    connect(reply, &QNetworkReply::finished, this, &RynVersionDownloader::onDownloadFinished);
    showNormal();
}

void RynVersionDownloader::updateProgress(qlonglong received, qlonglong total)
{
    // An unknown total (-1, or 0) switches the bar to its busy form, with range 0 to 0.
    if (total <= 0) {
        ui->progressBar->setRange(0, 0);
        ui->progressBar->setValue(-1);
        ui->downloadLabel->setText(QStringLiteral("下载更新文件中"));
        ui->timeLabel->setText(RynDownloadProgressText::timeLabel(QStringLiteral("--")));
        return;
    }
    ui->progressBar->setRange(0, 100);
    // Multiplied before dividing, in 64 bits: 512 of 2048 bytes gives 51200 / 2048 = 25 percent.
    ui->progressBar->setValue(int(received * 100 / total));
    calculateSizes(received, total);
    calculateTimeRemaining(received, total);
}

void RynVersionDownloader::calculateSizes(qlonglong received, qlonglong total)
{
    ui->downloadLabel->setText(RynDownloadProgressText::sizesLabel(received, total));
}

void RynVersionDownloader::calculateTimeRemaining(qlonglong received, qlonglong total)
{
    const QString time = RynDownloadProgressText::remainingTime(received, total,
                                                                qint64(nowSeconds() - startTime));
    // A null text means no estimate yet; the label keeps its last value.
    if (!time.isNull())
        ui->timeLabel->setText(RynDownloadProgressText::timeLabel(time));
}

void RynVersionDownloader::onDownloadFinished()
{
    QNetworkReply *finished = qobject_cast<QNetworkReply *>(sender());
    // Only the reply in force counts; a finished reply that was replaced is ignored.
    if (!finished || finished != reply)
        return;
    reply = nullptr;
    // deleteLater, because the reply is still emitting its finished signal.
    finished->deleteLater();

    ui->downloadLabel->setText(QStringLiteral("下载完成!"));
    ui->timeLabel->setText(QStringLiteral("稍后开始应用更新") + QStringLiteral("..."));

    // A redirect is recognised before the body is looked at: its body is usually empty.
    const QUrl target = finished->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isEmpty()) {
        const QUrl next = finished->url().resolved(target);
        if (!mayFollowRedirect(finished->url(), next)) {
            fail(QStringLiteral("redirect refused: ") + next.toString());
            return;
        }
        // With maxRedirects 5, the sixth redirect of one download fails.
        if (++redirects > maxRedirects) {
            fail(QStringLiteral("more than %1 redirects").arg(maxRedirects));
            return;
        }
        qDebug().noquote() << "The download is redirected to:" << next.toString();
        request(next);
        return;
    }

    // Local files carry no HTTP status, so status is 0 for them.
    const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (finished->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("network error %1 (HTTP %2): %3")
                 .arg(int(finished->error()))
                 .arg(status)
                 .arg(finished->errorString()));
        return;
    }
    // The status range is only checked for web addresses, since a local file has no status.
    if (isWebUrl(finished->url()) && (status < 200 || status > 299)) {
        fail(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    const QByteArray body = finished->readAll();
    // An empty body is passed on as an empty path, like a failure.
    if (body.isEmpty()) {
        qDebug().noquote() << "The download file is empty:" << savedPath;
        emit signal_downloadFinished(QString());
        return;
    }
    const QString path = savePackage(body);
    if (path.isEmpty()) {
        qDebug().noquote() << "The download file is error:" << savedPath;
        emit signal_downloadFinished(QString());
        return;
    }
    savedPath = path;
    qDebug().noquote() << "The download file path is:" << savedPath;
    hide();
    emit signal_downloadFinished(savedPath);
}

// The folder is made once, on the first save, and reused; each save truncates the same file name
// in it. QTemporaryDir removes the folder, package included, when it is destroyed with the
// downloader.
QString RynVersionDownloader::savePackage(const QByteArray &body)
{
    // A folder of our own (mode 0700) under a fixed name: nobody else can plant or swap the
    // package between the download and the unpacking.
    if (!packageDir)
        packageDir = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                     + QStringLiteral("/RynUpdate-XXXXXX"));
    if (!packageDir->isValid())
        return QString();
    QFile file(packageDir->filePath(packageFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // A short write would leave a truncated package, so the file is removed and the save fails.
    if (file.write(body) != body.size()) {
        file.close();
        file.remove();
        return QString();
    }
    file.close();
    return file.fileName();
}

// Every failure reaches the unpack step as an empty path.
void RynVersionDownloader::fail(const QString &why)
{
    qDebug().noquote() << "The download failed:" << why;
    emit signal_downloadFinished(QString());
}
