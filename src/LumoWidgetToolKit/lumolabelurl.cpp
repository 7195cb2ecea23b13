#include "lumolabelurl.h"

#include "lumoweburl.h"

#include <QDebug>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

LumoLabelURL::LumoLabelURL(QWidget *parent)
    : QLabel(parent)
{
}

LumoLabelURL::~LumoLabelURL() = default;

void LumoLabelURL::setImageSize(int width, int height)
{
    imageWidth = width;
    imageHeight = height;
}

void LumoLabelURL::setTimeLimit(int msecs)
{
    timeLimitMs = msecs;
}

void LumoLabelURL::setSizeLimit(qint64 bytes)
{
    sizeLimit = bytes;
}

void LumoLabelURL::setNetworkPic(const QString &url)
{
    const QUrl address(url, QUrl::TolerantMode);
    qDebug().noquote() << "Reading picture form " + address.toString(QUrl::RemoveUserInfo);
    clear();
    // A call made while this one waits (the loop runs user input) asks for a newer picture.
    const int serial = ++fetchSerial;
    if (!lumoIsWebUrl(address)) {
        qDebug() << "picture refused: not an http or https address";
        return;
    }
    QPointer<LumoLabelURL> self(this);
    const QByteArray bytes = fetch(address);
    // The label may have been closed and deleted while the loop ran.
    if (self && serial == fetchSerial)
        showPicture(bytes);
}

QByteArray LumoLabelURL::fetch(const QUrl &url)
{
    // Nothing of the label is read once the loop has run: it may be gone by then.
    const qint64 limit = sizeLimit;
    const int timeLimit = timeLimitMs;
    QNetworkAccessManager manager;
    QEventLoop loop;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    bool tooLarge = false;
    bool labelGone = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit, &tooLarge](qint64 received, qint64 total) {
                         if (received > limit || total > limit) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    // A label deleted during the wait ends the wait instead of leaving the loop running.
    QObject::connect(this, &QObject::destroyed, reply, [reply, &labelGone] {
        labelGone = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(timeLimit);
    if (!reply->isFinished())
        loop.exec();

    QByteArray bytes;
    if (labelGone)
        qDebug() << "picture dropped: its label was deleted";
    else if (tooLarge)
        qDebug() << "picture refused: larger than" << limit << "bytes";
    else if (!timer.isActive())
        qDebug() << "picture not loaded within" << timeLimit << "ms";
    else if (reply->error() != QNetworkReply::NoError)
        qDebug() << "picture not loaded:" << reply->errorString();
    else
        bytes = reply->readAll();
    delete reply;
    return bytes;
}

void LumoLabelURL::showPicture(const QByteArray &bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(
        image.scaled(imageWidth, imageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}
