#include "lumocustomplot.h"

#include "lumoaxisrect.h"
#include "lumocrosshair.h"

#include <QPaintEvent>

LumoCustomPlot::LumoCustomPlot(QWidget *parent) : QCustomPlot(parent)
{
    // The library's "overlay" layer has a buffer of its own for the selection rectangle,
    // which the charts never use: sharing the main buffer spares one layer's blending on
    // every paint. The crosshair layer above it keeps its own buffer.
    if (QCPLayer *overlay = layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
    LumoCrosshair::layerOf(this);
    // A full replot draws the crosshair as it stands.
    connect(this, &QCustomPlot::afterReplot, this, [this]() { paintedCrosshair = crosshairRegion(); });
}

LumoCustomPlot::~LumoCustomPlot() = default;

QCPLayer *LumoCustomPlot::crosshairLayer()
{
    return LumoCrosshair::layerOf(this);
}

QRegion LumoCustomPlot::crosshairRegion() const
{
    QRegion region;
    const QCPLayer *layer = this->layer(QString::fromLatin1(LumoCrosshair::layerName));
    if (!layer || !layer->visible())
        return region;
    for (QCPLayerable *child : layer->children()) {
        if (auto *cross = qobject_cast<LumoCrosshair *>(child))
            region += cross->paintedRegion();
    }
    return region;
}

bool LumoCustomPlot::canRepaintCrosshairAlone()
{
    QCPLayer *layer = crosshairLayer();
    if (!isVisible() || !layer->visible() || layer->mode() != QCPLayer::lmBuffered
        || this->layer(layerCount() - 1) != layer || mPaintBuffers.size() < 2
        || hasInvalidatedPaintBuffers())
        return false;
    for (QCPLayerable *child : layer->children()) {
        if (!qobject_cast<LumoCrosshair *>(child))
            return false;
    }
    return true;
}

void LumoCustomPlot::replotCrosshair()
{
    if (!canRepaintCrosshairAlone()) {
        crosshairLayer()->replot();
        paintedCrosshair = crosshairRegion();
        return;
    }
    // The top layer owns the last buffer.
    const QSharedPointer<QCPAbstractPaintBuffer> buffer = mPaintBuffers.last();
    const QRegion now = crosshairRegion();
    const QRegion dirty = (paintedCrosshair | now) & QRect(QPoint(0, 0), buffer->size());
    if (dirty.isEmpty())
        return;
    if (QCPPainter *painter = buffer->startPainting()) {
        if (painter->isActive()) {
            // Clearing ignores the buffer's antialiasing hint, which makes fills slow.
            painter->setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QRect &r : dirty)
                painter->fillRect(r, Qt::black);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (QCPLayerable *child : crosshairLayer()->children())
                static_cast<LumoCrosshair *>(child)->drawClipped(painter, dirty);
        }
        delete painter;
        buffer->donePainting();
    }
    paintedCrosshair = now;
    update(dirty);
}

QList<LumoAxisRect *> LumoCustomPlot::lumoAxisRects() const
{
    QList<LumoAxisRect *> rects;
    for (QCPAxisRect *rect : axisRects()) {
        if (auto *lumo = qobject_cast<LumoAxisRect *>(rect))
            rects.append(lumo);
    }
    return rects;
}

void LumoCustomPlot::setCrossLinePoint(const QPointF &point)
{
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossLinePoint(point);
}

void LumoCustomPlot::setCrossYValueStr(const QString &text)
{
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossYValueStr(text);
}

void LumoCustomPlot::setCrossXTimeStr(const QString &text)
{
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossXTimeStr(text);
}

void LumoCustomPlot::setCrossInfoImage(const QPixmap &image)
{
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossInfoImage(image);
}

// Composes the buffers as the library does, but without its high-quality antialiasing
// hint: the buffers are drawn unscaled, and under that hint the raster engine copies a
// partial (crosshair) repaint scan line by scan line. A crosshair move repaints a few
// strips and boxes: each is drawn under a plain rectangular clip, which the raster engine
// handles far faster than one clip of many rectangles.
void LumoCustomPlot::paintEvent(QPaintEvent *event)
{
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    const QRegion region = event->region();
    const bool pieces = region.rectCount() > 1;
    for (const QRect &part : pieces ? region : QRegion(mViewport)) {
        if (pieces)
            painter.setClipRect(part);
        if (mBackgroundBrush.style() != Qt::NoBrush)
            painter.fillRect(part, mBackgroundBrush);
        drawBackground(&painter);
        for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : qAsConst(mPaintBuffers))
            buffer->draw(&painter);
    }
}
