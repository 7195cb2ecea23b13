#include "lumocustomplot.h"

#include "lumoaxisrect.h"
#include "lumocrosshair.h"

LumoCustomPlot::LumoCustomPlot(QWidget *parent) : QCustomPlot(parent)
{
    LumoCrosshair::layerOf(this);
}

LumoCustomPlot::~LumoCustomPlot() = default;

QCPLayer *LumoCustomPlot::crosshairLayer()
{
    return LumoCrosshair::layerOf(this);
}

void LumoCustomPlot::replotCrosshair()
{
    crosshairLayer()->replot();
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
