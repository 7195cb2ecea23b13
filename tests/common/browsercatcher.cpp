/*
 * Stands in for the desktop's URL handling during a test: while it lives, every listed scheme goes
 * to this object's open slot, which collects the URLs. linkPoint finds where a label shows a link
 * by moving the pointer over it.
 */
#include "browsercatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>

// Each scheme's handler is found by the slot name "open", so that name must stay the name of the
// slot.
BrowserCatcher::BrowserCatcher()
{
    for (const QString &scheme : schemes())
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

BrowserCatcher::~BrowserCatcher()
{
    // Unregistering each scheme means later opens no longer reach this object once it is gone.
    for (const QString &scheme : schemes())
        QDesktopServices::unsetUrlHandler(scheme);
}

QStringList BrowserCatcher::schemes()
{
    return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
            QStringLiteral("ftp"), QStringLiteral("javascript"), QStringLiteral("mailto"), QStringLiteral("data")};
}

void BrowserCatcher::open(const QUrl &url)
{
    opened << url;
}

QPoint BrowserCatcher::linkPoint(QLabel *label)
{
    // The scan goes in steps of 3 pixels, row by row from (2, 2). On a 10×6 label it tries (2,2),
    // (5,2), (8,2), (2,5) and so on, so the first hit is the topmost and then leftmost.
    for (int y = 2; y < label->height(); y += 3) {
        for (int x = 2; x < label->width(); x += 3) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(label, &move);
            if (label->cursor().shape() == Qt::PointingHandCursor)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}
