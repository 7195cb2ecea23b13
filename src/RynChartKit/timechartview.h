#pragma once

#include "lumocustomplot.h"
#include "rynchartkit_global.h"
#include "rynqzjitinfo.h"
#include "rynqzjititem.h"
#include "rynqztradetime.h"
#include "timechartmath.h"

#include <QMap>

class LumoAxisRect;
class TimeChartInfo;

// The time-share plot: price and average lines over the price and
// percent axes, volume below, the fixed minute axis with the lunch break collapsed, and
// the crosshair. Series are redrawn only on new data; the crosshair (mouse moves, clicks,
// entering and leaving) replots only its own layer.
class RYNCHARTKIT_EXPORT TimeChartView : public LumoCustomPlot
{
    Q_OBJECT

public:
    explicit TimeChartView(QWidget *parent = nullptr);
    ~TimeChartView() override;

    void setCrossLineVisible(bool on);
    void setCrossYValueStrVisible(bool on);
    void setCrossXTimeStrVisible(bool on);
    void setCrossInfoImageVisible(bool on);

    bool isCrossLineVisible() const { return crossLineVisible; }
    bool isCrossYValueStrVisible() const { return crossYValueStrVisible; }
    bool isCrossXTimeStrVisible() const { return crossXTimeStrVisible; }
    bool isCrossInfoImageVisible() const { return crossInfoImageVisible; }

    LumoAxisRect *priceAxisRect() const { return priceRect; }
    LumoAxisRect *volumeAxisRect() const { return volumeRect; }
    QCPGraph *priceLine() const { return priceGraph; }
    QCPGraph *averageLine() const { return averageGraph; }
    QCPGraph *volumeBars() const { return volumeGraph; }
    TimeChartInfo *info() const { return infoBox; }
    const QMap<int, RynQzJitItem> &minutes() const { return minuteMap; }

    int minuteIndexOfTime(const QTime &t) const;
    int pixelOfMinuteIndex(int index) const;
    QTime timeOfPixel(double x) const;
    RynQzJitItem jitItemAtPixelX(double x) const;
    QString valueTextAtPixelY(const QPointF &point) const;
    // The crosshair at a mouse position in widget pixels, as a move would put it.
    void updateCrosshair(const QPoint &position);

public slots:
    void repaintWhenReceiveNewData(RynQzJitInfo jitInfo);
    void reverseChartViewMode();
    void pushAndClearChartViewMode();
    void popChartViewMode();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setTimeAxisTicks(const RYNQZTradeTime &tradeTime);
    void setPriceAxisTicks(double referencePrice, double highest, double lowest, int count);
    void setVolumeAxisTicks(int maxQty, int count);
    void buildMinuteMap(const RynQzJitInfo &jitInfo, QMap<int, RynQzJitItem> &map);
    void setupStyle();
    void applySwitches();

    bool crossLineVisible = false;
    bool crossYValueStrVisible = true;
    bool crossXTimeStrVisible = true;
    bool crossInfoImageVisible = false;
    bool savedCrossLineVisible = false;
    bool savedCrossYValueStrVisible = true;
    bool savedCrossXTimeStrVisible = true;
    bool savedCrossInfoImageVisible = false;
    LumoAxisRect *priceRect = nullptr;
    LumoAxisRect *volumeRect = nullptr;
    TimeChartInfo *infoBox = nullptr;
    QCPGraph *priceGraph = nullptr;
    QCPGraph *averageGraph = nullptr;
    QCPGraph *volumeGraph = nullptr;
    QMap<int, RynQzJitItem> minuteMap;

    TimeChartMath::Periods periods;
    // The box's picture is grabbed again only when what it shows changes.
    int dataGeneration = 0;
    QPair<int, int> grabbedFor{-1, -1};
    // Where the pointer last put the crosshair; none before the first move or click.
    QPoint pointer;
    bool pointerSeen = false;
};
