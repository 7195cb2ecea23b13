#include "lumocrosshair.h"

#include <QFontMetrics>

const char *const LumoCrosshair::layerName = "crosshair";

QCPLayer *LumoCrosshair::layerOf(QCustomPlot *plot)
{
    const QString name = QString::fromLatin1(layerName);
    if (QCPLayer *existing = plot->layer(name))
        return existing;
    plot->addLayer(name, plot->layer(plot->layerCount() - 1), QCustomPlot::limAbove);
    QCPLayer *created = plot->layer(name);
    created->setMode(QCPLayer::lmBuffered);
    return created;
}

LumoCrosshair::LumoCrosshair(QCPAxisRect *axisRect)
    : QCPLayerable(axisRect->parentPlot(), QString(), axisRect), rect(axisRect)
{
    setLayer(layerOf(axisRect->parentPlot()));
    textFont = axisRect->parentPlot()->font();
}

LumoCrosshair::~LumoCrosshair() = default;

QCPAxisRect *LumoCrosshair::axisRect() const
{
    return rect;
}

void LumoCrosshair::setPoint(const QPointF &point)
{
    crossPoint = point;
}

void LumoCrosshair::setValueText(const QString &text)
{
    yValueStr = text;
}

void LumoCrosshair::setTimeText(const QString &text)
{
    xTimeStr = text;
}

void LumoCrosshair::setInfoImage(const QPixmap &image)
{
    infoPicture = image;
}

void LumoCrosshair::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

// The texts sit in the rect's margins and the info picture may reach past a short rect
// (the K-line picture hangs from its title row), so the whole plot is drawable; the lines
// keep to the rect by their own ends.
QRect LumoCrosshair::clipRect() const
{
    return rect ? rect->parentPlot()->viewport() : QCPLayerable::clipRect();
}

QRect LumoCrosshair::textBoxRect(const QString &text) const
{
    const QFontMetrics metrics(textFont);
    return QRect(0, 0, metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
}

QRect LumoCrosshair::valueTextRect() const
{
    if (!rect || !valueTextOn || yValueStr.isEmpty())
        return QRect();
    const QRect area = rect->rect();
    const int y = qRound(crossPoint.y());
    if (y < area.top() || y > area.bottom() + 1)
        return QRect();
    QRect box = textBoxRect(yValueStr);
    box.moveRight(area.left() - 1);
    box.moveTop(y - box.height() / 2);
    if (box.top() < area.top())
        box.moveTop(area.top());
    if (box.bottom() > area.bottom())
        box.moveBottom(area.bottom());
    return box;
}

QRect LumoCrosshair::timeTextRect() const
{
    if (!rect || !timeTextOn || xTimeStr.isEmpty())
        return QRect();
    const QRect area = rect->rect();
    const int x = qRound(crossPoint.x());
    if (x < area.left() || x > area.right() + 1)
        return QRect();
    QRect box = textBoxRect(xTimeStr);
    box.moveTop(area.bottom() + 2);
    box.moveLeft(x - box.width() / 2);
    if (box.left() < area.left())
        box.moveLeft(area.left());
    if (box.right() > area.right())
        box.moveRight(area.right());
    return box;
}

QRect LumoCrosshair::infoImageRect() const
{
    if (!rect || !infoImageOn || infoPicture.isNull())
        return QRect();
    const QRect area = rect->rect();
    QRect box(QPoint(0, 0), infoPicture.size() / infoPicture.devicePixelRatio());
    // The picture keeps clear of the point: on the side of the rect away from it.
    if (crossPoint.x() > area.center().x())
        box.moveTopLeft(area.topLeft() + QPoint(2, 2));
    else
        box.moveTopRight(area.topRight() + QPoint(-2, 2));
    return box;
}

void LumoCrosshair::drawTextBox(QCPPainter *painter, const QRect &box, const QString &text) const
{
    painter->setPen(boxPen);
    painter->setBrush(boxBrush);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setPen(textColor);
    painter->setFont(textFont);
    painter->drawText(box, Qt::AlignCenter, text);
}

void LumoCrosshair::draw(QCPPainter *painter)
{
    if (!rect)
        return;
    const QRect area = rect->rect();
    if (lineOn) {
        painter->setPen(linePen);
        const double x = qRound(crossPoint.x());
        const double y = qRound(crossPoint.y());
        if (x >= area.left() && x <= area.right())
            painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
        if (y >= area.top() && y <= area.bottom())
            painter->drawLine(QLineF(area.left(), y, area.right(), y));
    }
    const QRect pictureBox = infoImageRect();
    if (!pictureBox.isEmpty())
        painter->drawPixmap(pictureBox, infoPicture);
    const QRect valueBox = valueTextRect();
    if (!valueBox.isEmpty())
        drawTextBox(painter, valueBox, yValueStr);
    const QRect timeBox = timeTextRect();
    if (!timeBox.isEmpty())
        drawTextBox(painter, timeBox, xTimeStr);
}
