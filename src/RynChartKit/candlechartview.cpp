/*
 * Draws a three-pane K-line chart on QCustomPlot through LumoCustomPlot: candles with five
 * averages, volume bars with two averages, and a MACD or KDJ indicator pane. Each pane sits under
 * a title row that holds a rich-text legend. setKLineInfo feeds every plottable from
 * CandleChartMath::seriesData, then adjustAxes ranges the value axes and date ticks for the
 * visible window; the indicator key axis drives the other two, so scrolling and zooming set only
 * it. Mouse and arrow keys move a crosshair that picks a candle, refreshes the legends and an
 * info-box picture, and redraws only the crosshair layer and changed legend rows when the window
 * stays. The candle count and indicator mode are file-level state shared by all views.
 */
#include "candlechartview.h"

#include "candlechartcandles.h"
#include "candlechartinfo.h"
#include "candlechartvolumebars.h"
#include "lumoaxisrect.h"
#include "lumocrosshair.h"
#include "lumofinancial.h"
#include "lumoitemtext.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QMenu>

using namespace CandleChartMath;
using namespace CandleChartNavigation;

namespace {

// The buffered layer holding the three legends. repaintLegends checks that it sits second from the
// top, just under the crosshair layer.
const char *const legendLayerName = "klinelegends";

// Shared by every K-line page and collection for the whole run.
int visibleCandleCount = 136;
// Read by setLegends and the indicator bounds of every view, while graph visibility changes only
// in the view that switched.
int indicatorMode = MACD;

// The legend's text without its markup, to measure it cheaply.
QString plainText(const QString &rich)
{
    QString plain;
    plain.reserve(rich.size());
    bool inTag = false;
    // Everything from '<' to '>' is dropped. Only &nbsp; is turned back into a space; any other
    // entity stays as written and counts toward the width.
    for (const QChar c : rich) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            plain.append(c);
    }
    return plain.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
}

QPen red0(Qt::PenStyle style = Qt::SolidLine)
{
    // A cosmetic pen (width 0) in pure red, used for every frame line; the style gives the dashed
    // lines.
    return QPen(QColor(255, 0, 0), 0, style);
}

void setTicks(QCPAxis *axis, const Ticks &ticks)
{
    // A fresh text ticker each time, so the axis shows exactly these positions and texts and no
    // automatic ones.
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    ticker->setTicks(ticks);
    axis->setTicker(ticker);
}

void styleLine(QCPGraph *graph, const QColor &color)
{
    graph->setAntialiased(false);
    graph->setPen(QPen(color, 1));
}

void setPoints(QCPGraph *graph, const Points &points)
{
    // true declares the keys sorted, which holds because seriesData appends them in map order.
    graph->setData(points.keys, points.values, true);
}

void setPoints(QCPBars *bars, const Points &points)
{
    bars->setData(points.keys, points.values, true);
}

} // namespace

CandleChartView::CandleChartView(QWidget *parent) : LumoCustomPlot(parent)
{
    // Child of the view but hidden; picture() renders it for the crosshair.
    infoBox = new CandleChartInfo(this);
    infoBox->setFixedSize(83, 311);
    infoBox->hide();
    setMouseTracking(true);
    // Clicking the chart gives it the arrow keys.
    setFocusPolicy(Qt::ClickFocus);

    // The legends change with the crosshair: a buffer of their own under its layer, so
    // neither has the series drawn again.
    addLayer(QLatin1String(legendLayerName), crosshairLayer(), QCustomPlot::limBelow);
    // Buffered mode gives the layer its own paint buffer, which repaintLegends paints into
    // directly.
    layer(QLatin1String(legendLayerName))->setMode(QCPLayer::lmBuffered);

    // Each legend is pinned to the top-left corner of its title row (axis-rect ratio 0,0) and
    // clipped to that row, so a long text is cut at the row's right edge.
    auto legendIn = [this](LumoAxisRect *rect) {
        auto *item = new LumoItemText(this);
        item->setLayer(QLatin1String(legendLayerName));
        item->setClipAxisRect(rect);
        item->setClipToAxisRect(true);
        item->position->setAxisRect(rect);
        item->position->setType(QCPItemPosition::ptAxisRectRatio);
        item->position->setCoords(0, 0);
        item->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->setPadding(QMargins(0, 0, 0, 0));
        item->setTextAlignment(Qt::AlignLeft);
        return item;
    };
    priceRect = new LumoAxisRect(this, true);
    priceTitleRect = new LumoAxisRect(this, true);
    maLegend = legendIn(priceTitleRect);
    volumeRect = new LumoAxisRect(this, true);
    volumeTitleRect = new LumoAxisRect(this, true);
    volumeLegend = legendIn(volumeTitleRect);
    indicatorRect = new LumoAxisRect(this, true);
    indicatorTitleRect = new LumoAxisRect(this, true);
    indicatorLegend = legendIn(indicatorTitleRect);

    indicatorKeyAxis = indicatorRect->axis(QCPAxis::atBottom);
    indicatorValueAxis = indicatorRect->axis(QCPAxis::atLeft);
    priceKeyAxis = priceRect->axis(QCPAxis::atBottom);
    priceValueAxis = priceRect->axis(QCPAxis::atLeft);
    volumeKeyAxis = volumeRect->axis(QCPAxis::atBottom);
    volumeValueAxis = volumeRect->axis(QCPAxis::atLeft);
    // All three key axes start on the same window of visibleCandleCount candles, centred on whole
    // indexes, before the links exist.
    for (QCPAxis *key : {indicatorKeyAxis, priceKeyAxis, volumeKeyAxis})
        key->setRange(-0.5, visibleCandleCount - 0.5);

    candles = new CandleChartCandles(priceKeyAxis, priceValueAxis);
    auto price = [this]() { return addGraph(priceKeyAxis, priceValueAxis); };
    ma5Graph = price();
    ma10Graph = price();
    ma20Graph = price();
    ma30Graph = price();
    ma60Graph = price();
    risingVolumeBars = new CandleChartVolumeBars(volumeKeyAxis, volumeValueAxis);
    fallingVolumeBars = new CandleChartVolumeBars(volumeKeyAxis, volumeValueAxis);
    vol5Graph = addGraph(volumeKeyAxis, volumeValueAxis);
    vol10Graph = addGraph(volumeKeyAxis, volumeValueAxis);
    auto indicatorGraph = [this]() { return addGraph(indicatorKeyAxis, indicatorValueAxis); };
    macdUpGraph = indicatorGraph();
    macdDownGraph = indicatorGraph();
    deaGraph = indicatorGraph();
    difGraph = indicatorGraph();
    kGraph = indicatorGraph();
    dGraph = indicatorGraph();
    jGraph = indicatorGraph();

    // Replaces the default axis rect with six stacked rows. The title heights are fixed later in
    // setupStyle, so the stretch factors share out the rest among the panes as 6:2:3.
    plotLayout()->clear();
    const QList<QPair<LumoAxisRect *, double>> rows = {
        {priceTitleRect, 1}, {priceRect, 6},     {volumeTitleRect, 1},
        {volumeRect, 2},     {indicatorTitleRect, 1}, {indicatorRect, 3}};
    for (int row = 0; row < rows.size(); ++row) {
        plotLayout()->addElement(row, 0, rows.at(row).first);
        plotLayout()->setRowStretchFactor(row, rows.at(row).second);
    }

    // From here on, only indicatorKeyAxis is set; the price and volume key axes follow its
    // rangeChanged.
    linkKeyAxes();
    // The picture lies under the price pane's title row, beside the cross, whole and at its
    // own size, off the legends where the panes leave room; the date box hides the date
    // labels it meets.
    priceTitleRect->crosshair()->moveAboveOtherCrosshairs();
    priceTitleRect->crosshair()->setInfoImagePane(priceRect);
    priceTitleRect->crosshair()->setInfoImageKeyAxis(indicatorKeyAxis);
    priceTitleRect->crosshair()->setInfoImageKeepOff([this]() { return legendRects(); });
    indicatorRect->crosshair()->setTimeTextLabelBackdrop(QBrush(Qt::black));
    // setupStyle writes the first legends. showMACD then shows the MACD graphs, sets their legend
    // and replots, so every plottable must exist before these calls.
    setupStyle();
    setCrossXTimeStrVisible(true);
    showMACD();
    // After each full replot, records what the legends show and how wide they are.
    // replotCrosshairOnly compares against this to find changed rows and how far an old text
    // reached.
    connect(this, &QCustomPlot::afterReplot, this, [this]() {
        drawnLegends = legendTexts();
        drawnLegendWidths = legendWidths();
    });
}

CandleChartView::~CandleChartView() = default;

int CandleChartView::visibleCandles()
{
    return visibleCandleCount;
}

int CandleChartView::indicator()
{
    return indicatorMode;
}

QList<QCPGraph *> CandleChartView::averageGraphs() const
{
    return {ma5Graph, ma10Graph, ma20Graph, ma30Graph, ma60Graph};
}

void CandleChartView::linkKeyAxes()
{
    // One-way links: setting the price or volume key axis directly does not move the indicator
    // axis.
    connect(indicatorKeyAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged),
            priceKeyAxis, QOverload<const QCPRange &>::of(&QCPAxis::setRange));
    connect(indicatorKeyAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged),
            volumeKeyAxis, QOverload<const QCPRange &>::of(&QCPAxis::setRange));
}

void CandleChartView::setupStyle()
{
    setBackground(QBrush(Qt::black));

    // Rising candles are drawn hollow with a red outline on black; falling ones are filled cyan.
    // The volume bars below follow the same colours.
    candles->setChartStyle(QCPFinancial::csCandlestick);
    candles->setWidth(0.75);
    candles->setTwoColored(true);
    candles->setPenPositive(QPen(QColor(255, 0, 0)));
    candles->setBrushPositive(QBrush(Qt::black));
    candles->setPenNegative(QPen(Qt::cyan));
    candles->setBrushNegative(QBrush(Qt::cyan));

    styleLine(ma5Graph, Qt::yellow);
    styleLine(ma10Graph, QColor("#FF00FF"));
    styleLine(ma20Graph, Qt::green);
    styleLine(ma30Graph, Qt::blue);
    styleLine(ma60Graph, Qt::gray);
    styleLine(vol5Graph, Qt::yellow);
    styleLine(vol10Graph, QColor("#FF00FF"));

    risingVolumeBars->setWidth(0.75);
    risingVolumeBars->setPen(QPen(QColor(255, 0, 0)));
    risingVolumeBars->setBrush(QBrush(Qt::black));
    fallingVolumeBars->setWidth(0.75);
    fallingVolumeBars->setPen(Qt::NoPen);
    fallingVolumeBars->setBrush(QBrush(Qt::cyan));

    macdUpGraph->setLineStyle(QCPGraph::lsImpulse);
    macdUpGraph->setPen(QPen(Qt::red));
    macdDownGraph->setLineStyle(QCPGraph::lsImpulse);
    macdDownGraph->setPen(QPen(Qt::green));
    difGraph->setPen(QPen(Qt::white));
    deaGraph->setPen(QPen(Qt::yellow));
    for (QCPGraph *graph : {difGraph, deaGraph, macdUpGraph})
        graph->setAntialiased(false);
    styleLine(kGraph, QColor("#FFFFFF"));
    styleLine(dGraph, Qt::yellow);
    styleLine(jGraph, QColor("#FF00FF"));

    // Margins by hand, the panes lined up by one margin group; only the date labels under
    // the indicator pane get room automatically.
    auto *sides = new QCPMarginGroup(this);
    for (LumoAxisRect *rect : lumoAxisRects()) {
        rect->setAutoMargins(QCP::msNone);
        rect->setMargins(QMargins(85, 0, 6, 0));
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    }
    priceTitleRect->setMargins(QMargins(85, 20, 6, 0));
    indicatorRect->setAutoMargins(QCP::msBottom);
    plotLayout()->setRowSpacing(0);
    // The price title row is held at 40 pixels and the other two at 20, whatever the widget's
    // height.
    priceTitleRect->setMinimumSize(0, 40);
    priceTitleRect->setMaximumSize(QWIDGETSIZE_MAX, 40);
    for (LumoAxisRect *title : {volumeTitleRect, indicatorTitleRect}) {
        title->setMinimumSize(0, 20);
        title->setMaximumSize(QWIDGETSIZE_MAX, 20);
    }

    // Axes and grids go on the library's "background" layer, under the series, the legends and the
    // crosshair.
    const QString background = QStringLiteral("background");
    for (LumoAxisRect *pane : {priceRect, volumeRect, indicatorRect}) {
        QCPAxis *left = pane->axis(QCPAxis::atLeft);
        left->setTickLength(0, 0);
        left->setSubTicks(false);
        left->grid()->setPen(QPen(QColor(168, 0, 0), 0, Qt::DashLine));
        left->setBasePen(red0());
        left->setTickLabelColor(Qt::white);
        left->grid()->setLayer(background);
        left->setLayer(background);

        QCPAxis *right = pane->axis(QCPAxis::atRight);
        right->setVisible(true);
        right->setBasePen(red0());
        right->setTicks(false);
    }
    for (QCPAxis *key : {priceKeyAxis, volumeKeyAxis}) {
        key->grid()->setVisible(false);
        key->setBasePen(red0());
        key->setTicks(false);
        key->setTickLabels(false);
    }
    indicatorKeyAxis->grid()->setVisible(false);
    indicatorKeyAxis->setSubTicks(false);
    indicatorKeyAxis->setBasePen(red0());
    indicatorKeyAxis->setTickLength(0, 5);
    indicatorKeyAxis->setTickPen(QPen(Qt::white, 0));
    indicatorKeyAxis->setTickLabelColor(Qt::white);
    indicatorKeyAxis->setTickLabelPadding(-3);
    indicatorKeyAxis->grid()->setLayer(background);
    indicatorKeyAxis->setLayer(background);
    indicatorValueAxis->grid()->setZeroLinePen(red0(Qt::DashLine));

    // Each title row is a red frame closed by a dashed line towards its pane.
    for (LumoAxisRect *title : {priceTitleRect, volumeTitleRect, indicatorTitleRect}) {
        QCPAxis *left = title->axis(QCPAxis::atLeft);
        left->setTicks(false);
        left->grid()->setVisible(false);
        left->setTickLabels(false);
        left->setBasePen(red0());
        QCPAxis *bottom = title->axis(QCPAxis::atBottom);
        bottom->setTicks(false);
        bottom->grid()->setVisible(false);
        bottom->setTickLabels(false);
        bottom->setBasePen(red0(Qt::DashLine));
        QCPAxis *right = title->axis(QCPAxis::atRight);
        right->setVisible(true);
        right->setBasePen(red0());
        right->setTicks(false);
    }
    QCPAxis *top = priceTitleRect->axis(QCPAxis::atTop);
    top->setVisible(true);
    top->setBasePen(red0());
    top->setTicks(false);

    // The MA legend starts at "--" throughout and the indicator legend in its empty KDJ form; the
    // constructor's showMACD replaces the latter.
    setMALegend(-1, -1, -1, -1, -1);
    resetKDJLegend();
}

void CandleChartView::buildIndexMap(const RynQzKLineInfo &info)
{
    indexMap = CandleChartMath::buildIndexMap(info);
}

// Every plottable is replaced as a whole: nothing of an older, longer series stays.
void CandleChartView::setKLineInfo(const RynQzKLineInfo &info)
{
    buildIndexMap(info);
    const SeriesData s = seriesData(indexMap);
    candles->setData(s.keys, s.open, s.high, s.low, s.close, true);
    setPoints(ma5Graph, s.ma5);
    setPoints(ma10Graph, s.ma10);
    setPoints(ma20Graph, s.ma20);
    setPoints(ma30Graph, s.ma30);
    setPoints(ma60Graph, s.ma60);
    setPoints(risingVolumeBars, s.risingVolume);
    setPoints(fallingVolumeBars, s.fallingVolume);
    setPoints(vol5Graph, s.vol5);
    setPoints(vol10Graph, s.vol10);
    setPoints(macdUpGraph, s.macdUp);
    setPoints(macdDownGraph, s.macdDown);
    setPoints(deaGraph, s.dea);
    setPoints(difGraph, s.dif);
    setPoints(kGraph, s.k);
    setPoints(dGraph, s.d);
    setPoints(jGraph, s.j);
    // A new generation makes crosshairShown and grabbedFor, both keyed on it, miss, so the
    // crosshair and picture are redone for the new series.
    ++dataGeneration;
    // No candle left to point at: the crosshair parts of the series before go too.
    if (indexMap.isEmpty())
        updateCrosshair(QPointF());
    // The window itself stays where it was; adjust_axis_date_range anchors it at the newest
    // candles. The axes are ranged here because values and ticks depend on the new data.
    adjustAxes();
    replot(rpRefreshHint);
}

// The labels and the crosshair of the new size are in place before the base class
// draws: the labels count and space themselves by pixels, and the crosshair point is one.
void CandleChartView::resizeEvent(QResizeEvent *event)
{
    // Gives the layout the new size now, so the pixel-based date step and indicator label count in
    // adjustAxes see it.
    setViewport(rect());
    adjustAxes();
    // Its candle, picture and legends stay: only the point moves (no grab of the info box,
    // which would deliver a resize still pending here again).
    if (!indexMap.isEmpty()) {
        // crosshairIndex may lie past a shorter series, so it is clamped. The keys have no gaps,
        // so crossPointAt finds the candle and takes y from its close, not the 20.
        const int index = qBound(0, crosshairIndex, indexMap.lastKey());
        setCrossLinePoint(crossPointAt(QPointF(indicatorKeyAxis->coordToPixel(index), 20)));
    }
    LumoCustomPlot::resizeEvent(event);
}

void CandleChartView::layoutIfSized()
{
    // An empty viewport, before the first resize, would give panes no pixel size, so no layout is
    // done then.
    if (viewport().isValid() && !viewport().isEmpty())
        updateLayout();
}

void CandleChartView::visibleRange(int &first, int &last) const
{
    candles->getVisibleXRange(first, last);
}

// The date labels set the indicator pane's bottom margin, so its height (the number of
// indicator labels) is taken once they are in place.
void CandleChartView::adjustAxes()
{
    // The first layout gives the key axis its pixel width, from which setDateAxisTicks derives the
    // candle width.
    layoutIfSized();
    adjustPriceAxis();
    adjustVolumeAxis();
    setDateAxisTicks();
    layoutIfSized();
    adjustIndicatorAxis();
}

void CandleChartView::adjustPriceAxis()
{
    // If the visible bounds leave these at 0, 0, priceRange turns them into 0..1.
    double low = 0;
    double high = 0;
    candles->getYBoundValuesInVisibleXRange(low, high);
    const QPair<double, double> range = priceRange(low, high);
    priceValueAxis->setRange(range.first, range.second);
    setPriceAxisTicks();
}

void CandleChartView::setPriceAxisTicks()
{
    setTicks(priceValueAxis, priceTicks(priceValueAxis->range().lower, priceValueAxis->range().upper));
}

void CandleChartView::adjustVolumeAxis()
{
    int first = -1;
    int last = -1;
    visibleRange(first, last);
    int min = 0;
    int max = 0;
    volumeBoundsInRange(first, last, min, max);
    // The axis always starts at 0; only the maximum sets the top, through volumeTop.
    volumeValueAxis->setRange(0, volumeTop(max));
    setVolumeAxisTicks();
}

void CandleChartView::volumeBoundsInRange(int first, int last, int &min, int &max) const
{
    volumeBounds(indexMap, first, last, min, max);
}

void CandleChartView::setVolumeAxisTicks()
{
    setTicks(volumeValueAxis, volumeTicks(volumeValueAxis->range().lower, volumeValueAxis->range().upper));
}

void CandleChartView::adjustIndicatorAxis()
{
    int first = -1;
    int last = -1;
    visibleRange(first, last);
    double min = 0;
    double max = 0;
    indicatorBoundsInRange(first, last, min, max);
    // Leaves 0.1 of room on each side. Because indicatorBounds keeps max above zero, the top is
    // always above 0.1.
    indicatorValueAxis->setRange(min - 0.1, max + 0.1);
    setIndicatorAxisTicks();
}

void CandleChartView::indicatorBoundsInRange(int first, int last, double &min, double &max) const
{
    indicatorBounds(indexMap, indicatorMode, first, last, min, max);
}

void CandleChartView::setIndicatorAxisTicks()
{
    const QCPRange range = indicatorValueAxis->range();
    // Uses the pane's pixel height from the second layout in adjustAxes, so the label count fits
    // its current size.
    setTicks(indicatorValueAxis, indicatorTicks(range.lower, range.upper, indicatorRect->height()));
}

void CandleChartView::setDateAxisTicks()
{
    int first = -1;
    int last = -1;
    visibleRange(first, last);
    const QFontMetricsF metrics(QApplication::font());
    // The width of a sample date text plus a spacing word, as the room one date label needs.
    const double w = metrics.horizontalAdvance(QStringLiteral("1970-01-01") + QStringLiteral("extend"));
    // The pixels between two neighbouring indexes, the same anywhere on a linear axis. A 100-pixel
    // label over 5-pixel candles gives a step of 21.
    const double p = indicatorKeyAxis->coordToPixel(first + 1) - indicatorKeyAxis->coordToPixel(first);
    setTicks(indicatorKeyAxis, dateTicks(indexMap, first, last, dateStep(w, p)));
}

void CandleChartView::setMALegend(double ma5, double ma10, double ma20, double ma30, double ma60)
{
    maLegend->setText(CandleChartMath::maLegend(ma5, ma10, ma20, ma30, ma60));
}

void CandleChartView::setVolumeLegend(int volume, int vol5, int vol10)
{
    volumeLegend->setText(CandleChartMath::volumeLegend(volume, vol5, vol10));
}

void CandleChartView::setMACDLegend(double dif, double dea)
{
    indicatorLegend->setText(macdLegend(dif, dea));
}

void CandleChartView::setKDJLegend(double k, double d, double j)
{
    indicatorLegend->setText(kdjLegend(k, d, j));
}

void CandleChartView::resetKDJLegend()
{
    indicatorLegend->setText(kdjResetLegend());
}

void CandleChartView::setLegends(const RynQzKLineItem &candle)
{
    setMALegend(candle.MA5, candle.MA10, candle.MA20, candle.MA30, candle.MA60);
    // VOL5 and VOL10 are truncated to whole counts for the legend.
    setVolumeLegend(candle.qty, int(candle.VOL5), int(candle.VOL10));
    // Only the legend of the current mode is written; the other mode's graphs are hidden anyway.
    if (indicatorMode == MACD)
        setMACDLegend(candle.DIFF, candle.DEA);
    else if (indicatorMode == KDJ)
        setKDJLegend(candle.KDJ_K, candle.KDJ_D, candle.KDJ_J);
}

void CandleChartView::switchIndicator(int mode)
{
    // All seven indicator graphs are hidden; showMACD or showKDJ then shows its own set.
    for (QCPGraph *graph : {kGraph, dGraph, jGraph, difGraph, deaGraph, macdUpGraph, macdDownGraph})
        graph->setVisible(false);
    // Set before adjustIndicatorAxis, which ranges the pane by this mode.
    indicatorMode = mode;
    // The legend now shows zeros or "--": the next move fills it, even within one candle.
    crosshairShown = std::make_tuple(-1, 0.0, QPointF());
    // On the black background a black zero line is not seen.
    indicatorValueAxis->grid()->setZeroLinePen(
        QPen(mode == MACD ? QColor(Qt::green) : QColor(Qt::black), 0, Qt::DashLine));
    adjustIndicatorAxis();
}

void CandleChartView::showMACD()
{
    switchIndicator(MACD);
    for (QCPGraph *graph : {difGraph, deaGraph, macdUpGraph, macdDownGraph})
        graph->setVisible(true);
    setMACDLegend(0, 0);
    replot(rpRefreshHint);
}

void CandleChartView::showKDJ()
{
    switchIndicator(KDJ);
    for (QCPGraph *graph : {kGraph, dGraph, jGraph})
        graph->setVisible(true);
    resetKDJLegend();
    replot(rpRefreshHint);
}

void CandleChartView::contextMenuEvent(QContextMenuEvent *event)
{
    // Only clicks on the indicator pane's title row open the menu.
    if (!indicatorTitleRect->rect().contains(event->pos()))
        return;
    auto *menu = new QMenu(this);
    // Each click builds a new menu, and the attribute frees it once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A disabled caption entry above the two choices.
    menu->addAction(QStringLiteral("分析指标"))->setEnabled(false);
    menu->addSeparator();
    menu->addAction(QStringLiteral("MACD"), this, &CandleChartView::showMACD, QKeySequence());
    menu->addAction(QStringLiteral("KDJ"), this, &CandleChartView::showKDJ, QKeySequence());
    menu->popup(event->globalPos());
}

void CandleChartView::setCrossLineVisible(bool v)
{
    crossLineVisible = v;
    // Only the three panes draw cross lines; the title rows do not.
    for (LumoAxisRect *rect : {priceRect, volumeRect, indicatorRect})
        rect->setCrossLineVisible(v);
}

// Value texts are never drawn on the K-line chart.
void CandleChartView::setCrossYValueStrVisible(bool v)
{
    crossYValueStrVisible = v;
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossYValueStrVisible(false);
}

void CandleChartView::setCrossXTimeStrVisible(bool v)
{
    crossXTimeStrVisible = v;
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossXTimeStrVisible(rect == indicatorRect && v);
}

void CandleChartView::setCrossInfoImageVisible(bool v)
{
    crossInfoImageVisible = v;
    // Only the price title row's crosshair draws the picture, which the constructor placed over
    // the price pane.
    for (LumoAxisRect *rect : lumoAxisRects())
        rect->setCrossInfoImageVisible(rect == priceTitleRect && v);
}

void CandleChartView::reverseChartViewMode()
{
    LumoCrossSwitches::reverse(this);
}

void CandleChartView::pushAndClearChartViewMode()
{
    // The four switches are handed to LumoCrossSwitches in the saved fields, and popChartViewMode
    // gives the same fields back to set. Only the crosshair is redrawn each time.
    LumoCrossSwitches::saveAndClear(this, savedCrossLineVisible, savedCrossYValueStrVisible,
                                    savedCrossXTimeStrVisible, savedCrossInfoImageVisible);
    replotCrosshairOnly();
}

void CandleChartView::popChartViewMode()
{
    LumoCrossSwitches::set(this, savedCrossLineVisible, savedCrossYValueStrVisible,
                           savedCrossXTimeStrVisible, savedCrossInfoImageVisible);
    replotCrosshairOnly();
}

void CandleChartView::showCrosshair()
{
    LumoCrossSwitches::set(this, true, true, true, true);
}

int CandleChartView::indexAtPixelX(double x) const
{
    return indexAtCoordinate(indexMap, indicatorKeyAxis->pixelToCoord(x));
}

RynQzKLineItem CandleChartView::kLineItemAt(double index) const
{
    if (indexMap.isEmpty())
        return RynQzKLineItem();
    // lowerBound finds the first key not below int(index). An index in range gets its own candle,
    // a negative one the first, and one past the end falls back to the last candle.
    const auto it = indexMap.lowerBound(int(index));
    return it == indexMap.constEnd() ? indexMap.last() : it.value();
}

// Snaps a mouse position to the nearest candle: x to the candle's centre and y to its close on the
// price axis. Off the series, x goes to the first or last candle and y stays the mouse's. With no
// candles, x goes to the window's left edge.
QPointF CandleChartView::crossPointAt(const QPointF &pos) const
{
    const int c = nearestIndex(indicatorKeyAxis->pixelToCoord(pos.x()));
    const auto it = indexMap.constFind(c);
    if (it != indexMap.constEnd())
        return QPointF(indicatorKeyAxis->coordToPixel(c), priceValueAxis->coordToPixel(it->end));
    if (indexMap.isEmpty())
        return QPointF(indicatorKeyAxis->coordToPixel(indicatorKeyAxis->range().lower), pos.y());
    const double firstX = indicatorKeyAxis->coordToPixel(indexMap.firstKey());
    if (indicatorKeyAxis->coordToPixel(c) <= firstX)
        return QPointF(firstX, pos.y());
    return QPointF(indicatorKeyAxis->coordToPixel(indexMap.lastKey()), pos.y());
}

void CandleChartView::updateCrosshair(const QPointF &pos)
{
    const QPointF p = crossPointAt(pos);
    // Records the generation, window start and snapped point, so mouseMoveEvent can skip moves
    // within the same candle.
    crosshairShown = std::make_tuple(dataGeneration, indicatorKeyAxis->range().lower, p);
    setCrossLinePoint(p);
    // The index comes from the snapped point, not the mouse, so it is the candle actually marked.
    const int index = nearestIndex(indicatorKeyAxis->pixelToCoord(p.x()));
    const RynQzKLineItem candle = kLineItemAt(index);
    // This value text is never drawn, because setCrossYValueStrVisible forces it off.
    setCrossYValueStr(QStringLiteral("Y---Count"));
    setCrossXTimeStr(candle.readableDate);
    const QPair<int, int> shown(dataGeneration, indexMap.isEmpty() ? -1 : index);
    // The info box is grabbed again only when the series or the candle changed.
    if (shown != grabbedFor) {
        infoBox->setKLineItem(candle);
        setCrossInfoImage(infoBox->picture());
        grabbedFor = shown;
    }
    setLegends(candle);
    // With no candles, everything set above is cleared, and grabbedFor is reset so the next series
    // grabs anew.
    if (indexMap.isEmpty()) {
        setCrossLinePoint(QPointF(0, 0));
        setCrossYValueStr(QString());
        setCrossXTimeStr(QString());
        setCrossInfoImage(QPixmap());
        grabbedFor = {-1, -1};
    }
}

void CandleChartView::moveCrosshairToIndex(int index)
{
    // The y of 20 is used only when no candle sits at the index; otherwise crossPointAt takes the
    // close.
    updateCrosshair(QPointF(indicatorKeyAxis->coordToPixel(index), 20));
}

void CandleChartView::anchorWindow()
{
    // Both callers return early on an empty map, so lastKey always has a candle.
    const QPair<double, double> window = anchoredWindow(indexMap.lastKey(), visibleCandleCount);
    indicatorKeyAxis->setRange(window.first, window.second);
}

void CandleChartView::clampCrosshair()
{
    const QCPRange window = indicatorKeyAxis->range();
    crosshairIndex = clampedIndex(crosshairIndex, window.lower, window.upper, indexMap.lastKey());
}

void CandleChartView::adjust_axis_date_range()
{
    if (indexMap.isEmpty()) {
        qDebug().noquote() << QStringLiteral("=========kline empty==========");
        return;
    }
    // The window is anchored before the axes are ranged. The index is then clamped into the new
    // window before the crosshair moves onto it.
    anchorWindow();
    adjustAxes();
    clampCrosshair();
    moveCrosshairToIndex(crosshairIndex);
    replot(rpRefreshHint);
}

// The plot's own dragging and zooming stay off: the crosshair alone answers the mouse.
void CandleChartView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (indexMap.isEmpty())
        return;
    // Within the candle the crosshair already shows, it stays put: nothing to draw.
    if (crosshairShown == std::make_tuple(dataGeneration, indicatorKeyAxis->range().lower,
                                          crossPointAt(event->localPos())))
        return;
    updateCrosshair(event->localPos());
    // Taken from the raw mouse x, so positions left of the series give 0 and right of it give the
    // last index.
    crosshairIndex = indexAtPixelX(event->localPos().x());
    replotCrosshairOnly();
}

void CandleChartView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (indexMap.isEmpty())
        return;
    // A click flips the crosshair switches, then places the crosshair under the mouse.
    reverseChartViewMode();
    updateCrosshair(event->localPos());
    crosshairIndex = indexAtPixelX(event->localPos().x());
    replotCrosshairOnly();
}

void CandleChartView::scrollWindow(double by)
{
    const QCPRange window = indicatorKeyAxis->range();
    // Moves only the indicator key axis; the linked price and volume axes follow.
    indicatorKeyAxis->setRange(window.lower + by, window.upper + by);
}

void CandleChartView::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    if (indexMap.isEmpty())
        return;
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (!crossLineVisible)
            showCrosshair();
        // The index may lie past a shorter series, so it is first clamped into it.
        crosshairIndex = qBound(0, crosshairIndex, indexMap.lastKey());
        qDebug() << crosshairIndex;
        const bool left = key == Qt::Key_Left;
        // At either end of the series the key does nothing.
        if ((left && crosshairIndex == 0) || (!left && crosshairIndex == indexMap.lastKey()))
            return;
        crosshairIndex += left ? -1 : 1;
        const QCPRange window = indicatorKeyAxis->range();
        // With window -0.5..135.5, index 135 is inside, but 136 passes 135.5, so the window shifts
        // to 0.5..136.5.
        const bool outside = crosshairIndex <= window.lower || crosshairIndex >= window.upper;
        if (outside)
            scrollWindow(left ? -1 : 1);
        qDebug() << crosshairIndex;
        if (outside) {
            // A moved window changes the visible bounds and date ticks, so everything is ranged
            // and replotted in full.
            adjustAxes();
            moveCrosshairToIndex(crosshairIndex);
            replot(rpRefreshHint);
        } else {
            // The window stays: only the crosshair's layer (with the legends) is drawn again.
            moveCrosshairToIndex(crosshairIndex);
            replotCrosshairOnly();
        }
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Zooming always re-anchors at the newest candles. From 136, Up gives 68 and Down gives
        // 272.
        const int count = key == Qt::Key_Up ? zoomedIn(visibleCandleCount) : zoomedOut(visibleCandleCount);
        if (count == visibleCandleCount)
            return;
        visibleCandleCount = count;
        anchorWindow();
        adjustAxes();
        clampCrosshair();
        moveCrosshairToIndex(crosshairIndex);
        replot(rpRefreshHint);
    }
}

QVector<int> CandleChartView::legendWidths() const
{
    const QFontMetrics metrics(font());
    QVector<int> widths;
    for (LumoItemText *legend : {maLegend, volumeLegend, indicatorLegend})
        widths.append(metrics.horizontalAdvance(plainText(legend->text())) + 20);
    return widths;
}

QVector<QRect> CandleChartView::legendRects() const
{
    const QVector<int> widths = legendWidths();
    const QList<LumoItemText *> items = {maLegend, volumeLegend, indicatorLegend};
    QVector<QRect> rects;
    for (int i = 0; i < items.size(); ++i) {
        const QRect row = items.at(i)->clipAxisRect()->rect();
        // Each legend's area starts at its title row's top-left corner, as wide as its text (at
        // most the row) and as tall as the row. The crosshair keeps the info picture off these
        // areas.
        rects.append(QRect(row.topLeft(), QSize(qMin(widths.at(i), row.width()), row.height())));
    }
    return rects;
}

QStringList CandleChartView::legendTexts() const
{
    return {maLegend->text(), volumeLegend->text(), indicatorLegend->text()};
}

// Only the rows the legends changed in: the layer's own replot would clear its whole
// buffer and repaint the whole widget.
void CandleChartView::repaintLegends(const QRegion &dirty)
{
    QCPLayer *legends = layer(QLatin1String(legendLayerName));
    // The fast path needs the legends on their own buffer, second to last, with the buffered
    // crosshair layer last, so the buffer before last belongs to the legends.
    const bool ownBuffer = legends->mode() == QCPLayer::lmBuffered && mPaintBuffers.size() >= 2
        && layerCount() >= 2 && layer(layerCount() - 2) == legends
        && layer(layerCount() - 1)->mode() == QCPLayer::lmBuffered;
    bool onlyTexts = true;
    // drawClipped belongs to LumoItemText, so any other child on the layer sends this to the full
    // layer replot.
    for (QCPLayerable *child : legends->children())
        onlyTexts = onlyTexts && qobject_cast<LumoItemText *>(child);
    if (!ownBuffer || !onlyTexts) {
        const bool updatesOff = testAttribute(Qt::WA_UpdatesDisabled);
        // Updates are off during the fallback so the layer replot does not repaint the whole
        // widget; the caller's update(dirty) shows the result.
        setAttribute(Qt::WA_UpdatesDisabled, true);
        legends->replot();
        setAttribute(Qt::WA_UpdatesDisabled, updatesOff);
        return;
    }
    // The layer just under the (buffered) top one owns the buffer before the last.
    const QSharedPointer<QCPAbstractPaintBuffer> buffer = mPaintBuffers.at(mPaintBuffers.size() - 2);
    const QRegion area = dirty & QRect(QPoint(0, 0), buffer->size());
    if (area.isEmpty())
        return;
    if (QCPPainter *painter = buffer->startPainting()) {
        if (painter->isActive()) {
            // Clear mode makes the rectangles transparent, whatever the fill colour, so the layers
            // beneath show through.
            painter->setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QRect &r : area)
                painter->fillRect(r, Qt::black);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            // Every legend is drawn clipped to every rectangle, since a legend may reach into more
            // than one.
            for (const QRect &r : area) {
                for (QCPLayerable *child : legends->children())
                    static_cast<LumoItemText *>(child)->drawClipped(painter, r);
            }
        }
        delete painter;
        buffer->donePainting();
    }
}

void CandleChartView::replotCrosshairOnly()
{
    // Invalidated buffers cannot be patched in place, so a full replot is done instead.
    if (hasInvalidatedPaintBuffers()) {
        replot(rpRefreshHint);
        return;
    }
    const QStringList legends = legendTexts();
    // Unchanged legends skip all legend painting, and only the crosshair is redrawn.
    if (legends != drawnLegends) {
        drawnLegends = legends;
        // Each row from the pixel above it, where the library's clip starts; on screen only
        // as far as its old or its new text reaches.
        const QVector<int> widths = legendWidths();
        const QList<LumoItemText *> items = {maLegend, volumeLegend, indicatorLegend};
        QRegion rows;
        QRegion dirty;
        for (int i = 0; i < items.size(); ++i) {
            const QRect row = items.at(i)->clipAxisRect()->rect().adjusted(0, -1, 0, 0);
            rows += row;
            // The wider of the old and new text: going from 300 to 200 pixels still updates 300,
            // so the old tail is cleared on screen.
            dirty += QRect(row.topLeft(), QSize(qMax(widths.at(i), drawnLegendWidths.value(i)), row.height()));
        }
        drawnLegendWidths = widths;
        // The buffer whole in each row, whatever the width estimate says.
        repaintLegends(rows);
        update(dirty);
    }
    replotCrosshair();
}
