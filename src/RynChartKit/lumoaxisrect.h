#pragma once

#include "rynchartkit_global.h"

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <qcustomplot.h>

class LumoAxis;
class LumoCrosshair;

// An axis rect with a crosshair (cross lines, value text, time text, info picture, each
// switched on its own) and axes that can colour each tick label (LumoAxis). The crosshair
// draws on the plot's buffered "crosshair" layer: after changing it, replot that layer only
// (LumoCustomPlot::replotCrosshair) and the series stay as they were drawn.
class RYNCHARTKIT_EXPORT LumoAxisRect : public QCPAxisRect
{
    Q_OBJECT

public:
    explicit LumoAxisRect(QCustomPlot *parentPlot, bool setupDefaultAxes = true);
    ~LumoAxisRect() override;

    // The axis of that type and index if it is a LumoAxis (the default axes are).
    LumoAxis *lumoAxis(QCPAxis::AxisType type, int index = 0) const;

    void setCrossLinePoint(const QPointF &point);
    void setCrossYValueStr(const QString &text);
    void setCrossXTimeStr(const QString &text);
    void setCrossInfoImage(const QPixmap &image);
    void setCrossLineVisible(bool on);
    void setCrossYValueStrVisible(bool on);
    void setCrossXTimeStrVisible(bool on);
    void setCrossInfoImageVisible(bool on);

    QPointF crossLinePoint() const;
    QString crossYValueStr() const;
    QString crossXTimeStr() const;
    QPixmap crossInfoImage() const;
    bool crossLineVisible() const;
    bool crossYValueStrVisible() const;
    bool crossXTimeStrVisible() const;
    bool crossInfoImageVisible() const;

    // The drawing object, for styling (pen, colours, font) and for where its parts land.
    LumoCrosshair *crosshair() const;

private:
    LumoCrosshair *cross;
};
