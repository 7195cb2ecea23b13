#pragma once

#include "lumowidgettoolkit_global.h"

#include <QLabel>

// A label that shows a picture fetched from a web address, scaled to a fixed size.
// The address comes from the server: only http and https are fetched, the download is
// capped in size and time, and any failure leaves the label empty.
class LUMOWIDGETTOOLKIT_EXPORT LumoLabelURL : public QLabel
{
    Q_OBJECT

public:
    static constexpr int defaultTimeLimitMs = 10000;
    static constexpr qint64 defaultSizeLimit = 4 * 1024 * 1024;

    explicit LumoLabelURL(QWidget *parent = nullptr);
    ~LumoLabelURL() override;

    void setImageSize(int width, int height);
    // Waits in a local event loop (the program keeps running) until the picture is in,
    // the fetch fails, or the time limit passes.
    void setNetworkPic(const QString &url);

    void setTimeLimit(int msecs);
    void setSizeLimit(qint64 bytes);

private:
    QByteArray fetch(const QUrl &url);
    void showPicture(const QByteArray &bytes);

    int imageWidth = 151;
    int imageHeight = 41;
    int timeLimitMs = defaultTimeLimitMs;
    qint64 sizeLimit = defaultSizeLimit;
    int fetchSerial = 0;
};
