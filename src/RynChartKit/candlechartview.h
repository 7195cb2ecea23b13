#pragma once

#include "candlechartmath.h"
#include "lumocustomplot.h"
#include "rynchartkit_global.h"
#include "rynqzklineinfo.h"
#include "rynqzklineitem.h"

#include <QMap>
#include <QStringList>

#include <tuple>

class CandleChartCandles;
class CandleChartInfo;
class CandleChartVolumeBars;
class LumoAxisRect;
class LumoItemText;

// The K-line plot: candles with five moving averages, volume with two averages, and MACD or
// KDJ, in three panes under title rows that carry their legends. The panes share one date
// window, the range of the indicator key axis. Every indicator value comes from the server.
class RYNCHARTKIT_EXPORT CandleChartView : public LumoCustomPlot
{
    Q_OBJECT

public:
    explicit CandleChartView(QWidget *parent = nullptr);
    ~CandleChartView() override;

    void setKLineInfo(const RynQzKLineInfo &info);

    // Axis ranges and tick labels.
    void adjustAxes();
    void adjustPriceAxis();
    void setPriceAxisTicks();
    void adjustVolumeAxis();
    void volumeBoundsInRange(int first, int last, int &min, int &max) const;
    void setVolumeAxisTicks();
    void adjustIndicatorAxis();
    void indicatorBoundsInRange(int first, int last, double &min, double &max) const;
    void setIndicatorAxisTicks();
    void setDateAxisTicks();

    // Legends and the indicator choice.
    void setMALegend(double ma5, double ma10, double ma20, double ma30, double ma60);
    void setVolumeLegend(int volume, int vol5, int vol10);
    void setMACDLegend(double dif, double dea);
    void setKDJLegend(double k, double d, double j);
    void resetKDJLegend();
    void setLegends(const RynQzKLineItem &candle);
    void switchIndicator(int mode);
    void showMACD();
    void showKDJ();

    // Crosshair switches (the parts themselves go to every rect): each decides which rects
    // draw its part.
    void setCrossLineVisible(bool v);
    void setCrossYValueStrVisible(bool v);
    void setCrossXTimeStrVisible(bool v);
    void setCrossInfoImageVisible(bool v);

    // Crosshair modes, the crosshair under the pointer and the date window.
    void reverseChartViewMode();
    void pushAndClearChartViewMode();
    void popChartViewMode();
    void showCrosshair();
    int indexAtPixelX(double x) const;
    RynQzKLineItem kLineItemAt(double index) const;
    QPointF crossPointAt(const QPointF &pos) const;
    void updateCrosshair(const QPointF &pos);
    void moveCrosshairToIndex(int index);
    void adjust_axis_date_range();
    int currentCrosshairIndex() const { return crosshairIndex; }

    static int visibleCandles();
    static int indicator();

    LumoAxisRect *priceAxisRect() const { return priceRect; }
    LumoAxisRect *priceTitleAxisRect() const { return priceTitleRect; }
    LumoAxisRect *volumeAxisRect() const { return volumeRect; }
    LumoAxisRect *volumeTitleAxisRect() const { return volumeTitleRect; }
    LumoAxisRect *indicatorAxisRect() const { return indicatorRect; }
    LumoAxisRect *indicatorTitleAxisRect() const { return indicatorTitleRect; }
    LumoItemText *maLegendItem() const { return maLegend; }
    LumoItemText *volumeLegendItem() const { return volumeLegend; }
    LumoItemText *indicatorLegendItem() const { return indicatorLegend; }
    QCPAxis *dateAxis() const { return indicatorKeyAxis; }
    QCPAxis *priceAxis() const { return priceValueAxis; }
    QCPAxis *volumeAxis() const { return volumeValueAxis; }
    QCPAxis *indicatorAxis() const { return indicatorValueAxis; }
    CandleChartInfo *info() const { return infoBox; }
    CandleChartCandles *candlePlottable() const { return candles; }
    QList<QCPGraph *> averageGraphs() const;
    QList<QCPGraph *> volumeAverageGraphs() const { return {vol5Graph, vol10Graph}; }
    CandleChartVolumeBars *risingVolume() const { return risingVolumeBars; }
    CandleChartVolumeBars *fallingVolume() const { return fallingVolumeBars; }
    QList<QCPGraph *> macdGraphs() const { return {macdUpGraph, macdDownGraph, deaGraph, difGraph}; }
    QList<QCPGraph *> kdjGraphs() const { return {kGraph, dGraph, jGraph}; }
    const QMap<int, RynQzKLineItem> &candleMap() const { return indexMap; }

    bool isCrossLineVisible() const { return crossLineVisible; }
    bool isCrossYValueStrVisible() const { return crossYValueStrVisible; }
    bool isCrossXTimeStrVisible() const { return crossXTimeStrVisible; }
    bool isCrossInfoImageVisible() const { return crossInfoImageVisible; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setupStyle();
    void linkKeyAxes();
    void buildIndexMap(const RynQzKLineInfo &info);
    void visibleRange(int &first, int &last) const;
    // Title rows and legends are placed by the layout; the tickers need it current.
    void layoutIfSized();
    void anchorWindow();
    void clampCrosshair();
    void scrollWindow(double by);
    // The crosshair and, when their texts changed, the legends drawn again: only what they
    // cover is repainted.
    void replotCrosshairOnly();
    void repaintLegends(const QRegion &dirty);
    QStringList legendTexts() const;
    // How far each legend's text reaches, in pixels, with room to spare.
    QVector<int> legendWidths() const;
    // Where each legend's text stands, as far as legendWidths() reaches.
    QVector<QRect> legendRects() const;

    bool crossLineVisible = false;
    bool crossYValueStrVisible = true;
    bool crossXTimeStrVisible = true;
    bool crossInfoImageVisible = false;
    bool savedCrossLineVisible = false;
    bool savedCrossYValueStrVisible = true;
    bool savedCrossXTimeStrVisible = true;
    bool savedCrossInfoImageVisible = false;
    CandleChartInfo *infoBox = nullptr;
    QCPAxis *indicatorKeyAxis = nullptr;
    QCPAxis *indicatorValueAxis = nullptr;
    QCPAxis *priceKeyAxis = nullptr;
    QCPAxis *priceValueAxis = nullptr;
    QCPAxis *volumeKeyAxis = nullptr;
    QCPAxis *volumeValueAxis = nullptr;
    LumoAxisRect *priceRect = nullptr;
    LumoAxisRect *priceTitleRect = nullptr;
    LumoItemText *maLegend = nullptr;
    LumoAxisRect *volumeRect = nullptr;
    LumoAxisRect *volumeTitleRect = nullptr;
    LumoItemText *volumeLegend = nullptr;
    LumoAxisRect *indicatorRect = nullptr;
    LumoAxisRect *indicatorTitleRect = nullptr;
    LumoItemText *indicatorLegend = nullptr;
    QMap<int, RynQzKLineItem> indexMap;
    int crosshairIndex = 0;
    CandleChartCandles *candles = nullptr;
    QCPGraph *ma5Graph = nullptr;
    QCPGraph *ma10Graph = nullptr;
    QCPGraph *ma20Graph = nullptr;
    QCPGraph *ma30Graph = nullptr;
    QCPGraph *ma60Graph = nullptr;
    QCPGraph *vol5Graph = nullptr;
    QCPGraph *vol10Graph = nullptr;
    CandleChartVolumeBars *risingVolumeBars = nullptr;
    CandleChartVolumeBars *fallingVolumeBars = nullptr;
    QCPGraph *macdUpGraph = nullptr;
    QCPGraph *macdDownGraph = nullptr;
    QCPGraph *deaGraph = nullptr;
    QCPGraph *difGraph = nullptr;
    QCPGraph *kGraph = nullptr;
    QCPGraph *dGraph = nullptr;
    QCPGraph *jGraph = nullptr;

    // The info box is grabbed again only when the candle it shows changes.
    int dataGeneration = 0;
    QPair<int, int> grabbedFor{-1, -1};
    QStringList drawnLegends;
    QVector<int> drawnLegendWidths;
    // What the crosshair was last put at: series, window and point.
    std::tuple<int, double, QPointF> crosshairShown{-1, 0.0, QPointF()};
};
