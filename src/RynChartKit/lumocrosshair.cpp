#include "lumocrosshair.h"

#include <QFontMetrics>
#include <QtMath>

#include <algorithm>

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

void LumoCrosshair::moveAboveOtherCrosshairs()
{
    if (layer())
        moveToLayer(layer(), false); // its layer's last child
}

void LumoCrosshair::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    // The library's paint buffers set the old high-quality hint as well, under which the
    // raster engine fills even a plain rectangle scan line by scan line: off too.
    static const QPainter::RenderHint highQuality = QPainter::RenderHint(0x08);
    painter->setAntialiasing(false);
    painter->setRenderHint(highQuality, false);
}

// The texts sit in the rect's margins and the info picture may lie outside the rect (the
// K-line picture lies in the pane under its title row), so the whole plot is drawable; the
// lines keep to the rect by their own ends.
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
    const QSize size = infoPicture.size() / infoPicture.devicePixelRatio();
    if (!infoPane) {
        // The picture keeps clear of the point: on the side of the rect away from it.
        const QRect area = rect->rect();
        QRect box(QPoint(0, 0), size);
        const int top = area.top() + 2;
        if (crossPoint.x() > area.center().x())
            box.moveTopLeft(QPoint(area.left() + 2, top));
        else
            box.moveTopRight(QPoint(area.right() - 2, top));
        return box;
    }
    // Never shrunk: its texts stay at the font they were written in. It stands beside the
    // point on the side with more room, clear of the point's candle, whole inside the plot's
    // rects; from the pane's top down as far as needed to keep off the texts.
    const QRect pane = infoPane->rect();
    QRect plotArea = pane;
    for (QCPAxisRect *each : rect->parentPlot()->axisRects())
        plotArea = plotArea.united(each->rect());
    const double x = crossPoint.x();
    const double half = infoKeyAxis ? qAbs(infoKeyAxis->coordToPixel(1) - infoKeyAxis->coordToPixel(0)) / 2 : 0;
    const int clearance = int(qCeil(half)) + 3;
    const int left = pane.left() + 2;
    const int right = pane.right() - 2;
    const int top = pane.top() + 2;
    const int bottom = plotArea.bottom() - 2;
    const QVector<QRect> texts = keepOff ? keepOff() : QVector<QRect>();

    const bool leftOfPoint = x > pane.center().x();
    QVector<int> lefts{leftOfPoint ? qFloor(x) - clearance - size.width() + 1 : qCeil(x) + clearance};
    QVector<int> tops{top};
    for (const QRect &text : texts) {
        // The texts start at the left: further right clears them, and so does lower.
        if (!leftOfPoint && text.right() + 3 > lefts.first())
            lefts.append(text.right() + 3);
        if (text.bottom() + 3 > top)
            tops.append(text.bottom() + 3);
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    const auto whole = [&](const QRect &box) {
        return box.left() >= left && box.right() <= right && box.top() >= plotArea.top() && box.bottom() <= bottom
            && (box.right() < x - half || box.left() > x + half);
    };
    for (int y : tops) {
        for (int boxLeft : lefts) {
            const QRect box(QPoint(boxLeft, y), size);
            if (!whole(box))
                continue;
            const bool clear = std::none_of(texts.begin(), texts.end(),
                                            [&box](const QRect &text) { return text.intersects(box); });
            if (clear)
                return box;
        }
    }
    // A plot too short to keep off the texts: over them, whole inside the panes while they
    // are tall enough, else over the date axis too, whole inside the plot.
    QRect box(QPoint(qMax(left, qMin(lefts.first(), right - size.width() + 1)), top), size);
    if (box.bottom() > bottom)
        box.moveBottom(bottom);
    if (box.top() < plotArea.top()) {
        const QRect plot = rect->parentPlot()->viewport();
        box.moveTop(top);
        if (box.bottom() > plot.bottom())
            box.moveBottom(plot.bottom());
        if (box.top() < plot.top())
            box.moveTop(plot.top());
    }
    return box;
}

QVector<QRect> LumoCrosshair::hiddenLabelRects() const
{
    QVector<QRect> hidden;
    const QRect box = timeTextRect();
    QCPAxis *axis = rect ? rect->axis(QCPAxis::atBottom) : nullptr;
    if (box.isEmpty() || labelBackdrop.style() == Qt::NoBrush || !axis || !axis->tickLabels())
        return hidden;
    // The labels as the axis drew them at its last replot, centred on their ticks, and the
    // band under the rect they stand in.
    const QFontMetrics metrics(axis->tickLabelFont());
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    const int top = rect->rect().bottom() + 1;
    const int bottom = qMax(box.bottom(), rect->outerRect().bottom());
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (labels.at(i).isEmpty())
            continue;
        const int width = metrics.boundingRect(labels.at(i)).width() + 4;
        const int x = qRound(axis->coordToPixel(ticks.at(i)));
        const QRect label(x - width / 2, top, width, bottom - top + 1);
        if (label.left() <= box.right() + 1 && label.right() >= box.left() - 1)
            hidden.append(label);
    }
    return hidden;
}

QRegion LumoCrosshair::paintedRegion() const
{
    QRegion region;
    if (!rect || !realVisibility())
        return region;
    const QRect area = rect->rect();
    const int pad = int(qCeil(qMax(1.0, linePen.widthF()))) + 1;
    if (lineOn) {
        const int x = qRound(crossPoint.x());
        const int y = qRound(crossPoint.y());
        if (x >= area.left() && x <= area.right())
            region += QRect(x - pad, area.top() - pad, 2 * pad + 1, area.height() + 2 * pad);
        if (y >= area.top() && y <= area.bottom())
            region += QRect(area.left() - pad, y - pad, area.width() + 2 * pad, 2 * pad + 1);
    }
    for (const QRect &box : {infoImageRect(), valueTextRect(), timeTextRect()}) {
        if (!box.isEmpty())
            region += box.adjusted(-pad, -pad, pad, pad);
    }
    for (const QRect &label : hiddenLabelRects())
        region += label.adjusted(-pad, -pad, pad, pad);
    return region & clipRect();
}

void LumoCrosshair::drawClipped(QCPPainter *painter, const QRegion &region)
{
    if (!realVisibility())
        return;
    painter->save();
    // The same clip its layer gives it (the library draws layerables one pixel up). A
    // plain rectangle: clipping lines to a many-rect region costs far more than the few
    // pixels it spares, and all the crosshair draws lies in the region anyway.
    painter->setClipRect(region.boundingRect() & clipRect().translated(0, -1));
    applyDefaultAntialiasingHint(painter);
    draw(painter);
    painter->restore();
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
        const int x = qRound(crossPoint.x());
        const int y = qRound(crossPoint.y());
        const bool inX = x >= area.left() && x <= area.right();
        const bool inY = y >= area.top() && y <= area.bottom();
        if (linePen.style() == Qt::SolidLine && linePen.brush().style() == Qt::SolidPattern) {
            // Solid lines are filled rectangles: the raster engine fills a rectangle many
            // times faster than it strokes a long line, and the lines follow the mouse.
            const int width = qMax(1, qRound(linePen.widthF()));
            const QColor color = linePen.color();
            if (inX)
                painter->fillRect(QRect(x - (width - 1) / 2, area.top(), width, area.height()), color);
            if (inY)
                painter->fillRect(QRect(area.left(), y - (width - 1) / 2, area.width(), width), color);
        } else {
            painter->setPen(linePen);
            if (inX)
                painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
            if (inY)
                painter->drawLine(QLineF(area.left(), y, area.right(), y));
        }
    }
    const QRect pictureBox = infoImageRect();
    if (!pictureBox.isEmpty())
        painter->drawPixmap(pictureBox.topLeft(), infoPicture);
    const QRect valueBox = valueTextRect();
    if (!valueBox.isEmpty())
        drawTextBox(painter, valueBox, yValueStr);
    const QRect timeBox = timeTextRect();
    for (const QRect &label : hiddenLabelRects())
        painter->fillRect(label, labelBackdrop);
    if (!timeBox.isEmpty())
        drawTextBox(painter, timeBox, xTimeStr);
}
