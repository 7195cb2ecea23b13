#pragma once

#include "rynchartkit_global.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRegion>
#include <qcustomplot.h>

class LumoAxisRect;

// The plot the charts derive from: QCustomPlot with a buffered "crosshair" layer on top,
// so a crosshair move repaints only that layer (replotCrosshair) while the series, axes
// and grids keep their buffer. All other layers share one buffer ("overlay" included).
class RYNCHARTKIT_EXPORT LumoCustomPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit LumoCustomPlot(QWidget *parent = nullptr);
    ~LumoCustomPlot() override;

    QCPLayer *crosshairLayer();
    // Redraws the crosshair alone: only the pixels it covered and covers now are cleared,
    // drawn and repainted. Falls back to the layer's own replot (or a full replot when
    // other buffers are stale) when the layer is not the plot's top buffer of crosshairs.
    void replotCrosshair();
    // Every axis rect of the plot that carries a crosshair, in layout order.
    QList<LumoAxisRect *> lumoAxisRects() const;

    // The crosshair's point and texts go to every such rect; each chart's switches decide
    // which rects draw them.
    void setCrossLinePoint(const QPointF &point);
    void setCrossYValueStr(const QString &text);
    void setCrossXTimeStr(const QString &text);
    void setCrossInfoImage(const QPixmap &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRegion crosshairRegion() const;
    bool canRepaintCrosshairAlone();

    QRegion paintedCrosshair; // what the crosshair buffer holds
};
