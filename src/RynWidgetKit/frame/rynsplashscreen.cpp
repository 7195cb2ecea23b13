/*
 * Keeps the status message, its color, alignment and rectangle in members and draws them itself.
 * showStatusMessage stores the text and calls the base showMessage to trigger a repaint, and
 * drawContents then paints the text in a 16-pixel font.
 */
#include "rynsplashscreen.h"

#include <QPainter>

// The base gets an empty picture, and the real one is set once the object exists.
RynSplashScreen::RynSplashScreen(const QPixmap &pixmap)
    : QSplashScreen(QPixmap(), Qt::WindowFlags())
{
    setPixmap(pixmap);
}

void RynSplashScreen::setMessageRect(QRect rect, int alignment)
{
    messageRect = rect;
    messageAlignment = alignment;
}

void RynSplashScreen::showStatusMessage(const QString &message, const QColor &color)
{
    this->message = message;
    messageColor = color;
    showMessage(message, messageAlignment, messageColor);
}

// Replaces the base's drawing: the message goes into the stored rectangle only.
void RynSplashScreen::drawContents(QPainter *painter)
{
    painter->setPen(messageColor);
    QFont font = painter->font();
    font.setPixelSize(16);
    painter->setFont(font);
    painter->drawText(messageRect, messageAlignment, message);
}
