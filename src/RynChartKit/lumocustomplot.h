#pragma once

#include "rynchartkit_global.h"

#include <QList>
#include <qcustomplot.h>

class LumoAxisRect;

// The plot the charts derive from: QCustomPlot with a buffered "crosshair" layer on top,
// so a crosshair move repaints only that layer (replotCrosshair) while the series, axes
// and grids keep their buffers.
class RYNCHARTKIT_EXPORT LumoCustomPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit LumoCustomPlot(QWidget *parent = nullptr);
    ~LumoCustomPlot() override;

    QCPLayer *crosshairLayer();
    // Redraws the crosshair layer alone (a full replot when other buffers are stale).
    void replotCrosshair();
    // Every axis rect of the plot that carries a crosshair, in layout order.
    QList<LumoAxisRect *> lumoAxisRects() const;
};
