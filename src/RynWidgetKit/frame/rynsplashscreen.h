#pragma once

#include "rynwidgetkit_global.h"

#include <QColor>
#include <QRect>
#include <QSplashScreen>
#include <QString>

// The start-up picture of the client and the updater: every progress message is drawn at
// one place in one size, set once by the caller.
class RYNWIDGETKIT_EXPORT RynSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit RynSplashScreen(const QPixmap &pixmap);

    void setMessageRect(QRect rect, int alignment);
    void showStatusMessage(const QString &message, const QColor &color);

protected:
    void drawContents(QPainter *painter) override;

private:
    QString message;
    int messageAlignment = Qt::AlignCenter;
    QColor messageColor;
    QRect messageRect;
};
