/*
 * Draws a day's time-share chart in two stacked axis rects, with price and average lines above a
 * volume impulse graph, all keyed by the collapsed minute index, and runs the crosshair over them.
 * Each new day of data rebuilds the minute map, resets the price and volume axes from the day's
 * extremes and then fills the three graphs, in that order because the plotted values are lifted
 * against the new lower price bound. The crosshair snaps to the minute under the pointer, reads
 * its item from the minute map and shows the info box as a picture grabbed only when the day or
 * the minute changes. The four display switches are kept here and passed to both rects, with the
 * time text only on the volume rect and the picture only in the price rect.
 */
#include "timechartview.h"

#include "lumoaxis.h"
#include "lumoaxisrect.h"
#include "lumocrosshair.h"
#include "rynservercache.h"
#include "timechartinfo.h"

#include <QDebug>
#include <QLayout>
#include <QMouseEvent>
#include <QtMath>

namespace {

const QString minuteFormat = QStringLiteral("hh:mm");
const QColor darkRed(168, 0, 0);

// E.g. 2.5 gives 3 and -2.5 gives -2.
int nearest(double v)
{
    return int(qFloor(v + 0.5)); // halves upwards
}

QPen gridPen()
{
    return QPen(darkRed, 0, Qt::DotLine);
}

void showGrid(QCPAxis *axis)
{
    axis->grid()->setVisible(true);
    axis->grid()->setPen(gridPen());
    axis->grid()->setZeroLinePen(gridPen());
}

} // namespace

TimeChartView::TimeChartView(QWidget *parent) : LumoCustomPlot(parent)
{
    // The default axis rect is removed so the price rect takes row 0 and the volume rect row 1, at
    // 2 to 1 height.
    plotLayout()->clear();
    priceRect = new LumoAxisRect(this, true);
    volumeRect = new LumoAxisRect(this, true);
    plotLayout()->addElement(0, 0, priceRect);
    plotLayout()->addElement(1, 0, volumeRect);
    plotLayout()->setRowStretchFactors({2, 1});
    plotLayout()->setRowSpacing(0);

    infoBox = new TimeChartInfo(this);
    // The box stays hidden; updateCrosshair renders it with grab() into the crosshair's picture.
    infoBox->setFixedSize(83, 275);
    infoBox->hide();

    // Placeholder axes until the first data arrives; the time axis comes from the cached trade
    // periods.
    setVolumeAxisTicks(20, 5);
    setPriceAxisTicks(100, 110, 90, 14);
    setTimeAxisTicks(RynServerCache::getRynServerCacheInstance()->tradeTime);

    // The average graph is added first so the price line draws over it on the shared layer.
    averageGraph = addGraph(priceRect->axis(QCPAxis::atBottom), priceRect->axis(QCPAxis::atLeft));
    priceGraph = addGraph(priceRect->axis(QCPAxis::atBottom), priceRect->axis(QCPAxis::atLeft));
    volumeGraph = addGraph(volumeRect->axis(QCPAxis::atBottom), volumeRect->axis(QCPAxis::atLeft));
    setupStyle();
    applySwitches();
    // The picture may reach down over the volume area.
    priceRect->crosshair()->moveAboveOtherCrosshairs();
}

TimeChartView::~TimeChartView() = default;

void TimeChartView::setupStyle()
{
    setBackground(QBrush(Qt::black));
    const QPen red(Qt::red);

    priceGraph->setPen(QPen(QColor("#FFFFFF"), 1));
    priceGraph->setAntialiased(false);
    averageGraph->setPen(QPen(Qt::yellow, 1));
    averageGraph->setAntialiased(false);
    volumeGraph->setLineStyle(QCPGraph::lsImpulse);
    volumeGraph->setPen(QPen(QColor("#FFA100"), 1.5));

    priceRect->setAutoMargins(QCP::msNone);
    // Fixed side margins leave room for the tick labels, and the margin group keeps both plot
    // areas aligned left and right so a pixel column is the same minute in both.
    priceRect->setMargins(QMargins(85, 20, 70, 0));
    volumeRect->setAutoMargins(QCP::msBottom);
    volumeRect->setMargins(QMargins(85, 0, 70, 0));
    auto *sides = new QCPMarginGroup(this);
    priceRect->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    volumeRect->setMarginGroup(QCP::msLeft | QCP::msRight, sides);

    QCPAxis *priceLeft = priceRect->axis(QCPAxis::atLeft);
    priceLeft->setBasePen(red);
    priceLeft->setTickPen(red);
    priceLeft->setTickLength(0, 0);
    priceLeft->setSubTicks(false);
    showGrid(priceLeft);

    QCPAxis *priceRight = priceRect->axis(QCPAxis::atRight);
    priceRight->setVisible(true);
    priceRight->setTicks(true);
    priceRight->setSubTicks(false);
    priceRight->grid()->setVisible(false);

    QCPAxis *priceBottom = priceRect->axis(QCPAxis::atBottom);
    priceBottom->setBasePen(QPen(Qt::red, 1.5));
    priceBottom->setTicks(false);
    priceBottom->setTickLabels(false);
    priceBottom->setSubTicks(false);
    showGrid(priceBottom);

    QCPAxis *volumeLeft = volumeRect->axis(QCPAxis::atLeft);
    volumeLeft->setBasePen(red);
    volumeLeft->setTickPen(red);
    volumeLeft->setTickLength(0, 0);
    volumeLeft->setTickLabelColor(Qt::yellow);
    volumeLeft->setSubTicks(false);
    showGrid(volumeLeft);

    QCPAxis *volumeRight = volumeRect->axis(QCPAxis::atRight);
    volumeRight->setBasePen(Qt::NoPen);
    volumeRight->setVisible(false);

    QCPAxis *volumeBottom = volumeRect->axis(QCPAxis::atBottom);
    volumeBottom->setBasePen(QPen(Qt::red, 0));
    volumeBottom->setTickPen(red);
    volumeBottom->setTickLength(0, 0);
    volumeBottom->setTickLabelColor(Qt::white);
    volumeBottom->setSubTicks(false);
    showGrid(volumeBottom);

    const QString background = QStringLiteral("background");
    const QString grid = QStringLiteral("grid");
    for (QCPAxis *axis : {priceLeft, priceRight, priceBottom, volumeLeft, volumeRight, volumeBottom})
        axis->setLayer(background);
    priceRight->grid()->setLayer(background);
    volumeRight->grid()->setLayer(background);
    volumeBottom->grid()->setLayer(background);
    priceLeft->grid()->setLayer(grid);
    priceBottom->grid()->setLayer(grid);
    volumeLeft->grid()->setLayer(grid);
    for (LumoAxisRect *rect : {priceRect, volumeRect}) {
        rect->axis(QCPAxis::atTop)->setLayer(QStringLiteral("axes"));
        rect->axis(QCPAxis::atTop)->grid()->setLayer(grid);
        rect->crosshair()->setLinePen(QPen(QColor(200, 200, 200), 1));
        rect->crosshair()->setTextBoxBrush(QColor(0, 0, 150));
        rect->crosshair()->setTextBoxPen(QPen(QColor(200, 200, 200), 1));
        rect->crosshair()->setTextColor(Qt::white);
        rect->crosshair()->setFont(font());
    }
}

int TimeChartView::minuteIndexOfTime(const QTime &t) const
{
    return TimeChartMath::minuteIndexOfTime(periods, t);
}

void TimeChartView::setTimeAxisTicks(const RYNQZTradeTime &tradeTime)
{
    periods = TimeChartMath::periodsOf(tradeTime);
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (const QString &text : TimeChartMath::timeAxisTexts(periods))
        ticker->addTick(minuteIndexOfTime(QTime::fromString(text, minuteFormat)), text);
    // For the usual periods this is 0 to 240.1, keeping the last minute just inside the right
    // edge.
    const QCPRange range(minuteIndexOfTime(periods.morningStart),
                         minuteIndexOfTime(periods.afternoonEnd) + 0.1);
    for (LumoAxisRect *rect : {priceRect, volumeRect}) {
        rect->axis(QCPAxis::atBottom)->setTicker(ticker);
        rect->axis(QCPAxis::atBottom)->setRange(range);
    }
}

void TimeChartView::setPriceAxisTicks(double referencePrice, double highest, double lowest,
                                      int count)
{
    const TimeChartMath::PriceAxis axis =
        TimeChartMath::priceAxis(referencePrice, highest, lowest, count);
    LumoAxis *left = priceRect->lumoAxis(QCPAxis::atLeft);
    LumoAxis *right = priceRect->lumoAxis(QCPAxis::atRight);
    left->setRange(axis.lower, axis.upper + 0.0001);
    // The right axis counts tick indexes 0 to count; the prices are evenly spaced, so index i
    // lines up with price i on the left.
    right->setRange(0, axis.prices.size() - 1);
    QSharedPointer<QCPAxisTickerText> prices(new QCPAxisTickerText);
    QSharedPointer<QCPAxisTickerText> percents(new QCPAxisTickerText);
    for (int i = 0; i < axis.prices.size(); ++i) {
        prices->addTick(axis.prices.at(i), axis.priceLabels.at(i));
        percents->addTick(i, axis.percentLabels.at(i));
    }
    left->setTicker(prices);
    right->setTicker(percents);
    for (LumoAxis *colored : {left, right}) {
        colored->setTickVectorLabelColors(axis.colors);
        colored->setUserExtendLabelColor(true);
    }
}

void TimeChartView::setVolumeAxisTicks(int maxQty, int count)
{
    const TimeChartMath::VolumeAxis axis = TimeChartMath::volumeAxis(maxQty, count);
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int i = 0; i < axis.ticks.size(); ++i)
        ticker->addTick(axis.ticks.at(i), axis.labels.at(i));
    QCPAxis *left = volumeRect->axis(QCPAxis::atLeft);
    left->setTicker(ticker);
    // The range ends at the top, which gets no tick.
    left->setRange(0, axis.top);
}

void TimeChartView::buildMinuteMap(const RynQzJitInfo &jitInfo, QMap<int, RynQzJitItem> &map)
{
    // A negative collection ID hides the average row of the info box.
    infoBox->setAverageHidden(jitInfo.collectionID < 0);
    const RYNQZTradeTime &clock = RynServerCache::getRynServerCacheInstance()->tradeTime;
    map = TimeChartMath::buildMinuteMap(jitInfo, periods, clock.tradeDate, clock.globalTime);
}

void TimeChartView::repaintWhenReceiveNewData(RynQzJitInfo jitInfo)
{
    buildMinuteMap(jitInfo, minuteMap);
    infoBox->setReferencePrice(jitInfo.close);
    // The axes are set before the lift below reads the new lower bound; 14 price steps and 7
    // volume steps.
    setPriceAxisTicks(jitInfo.close, jitInfo.getHightestPrice(), jitInfo.getLowestPrice(), 14);
    setVolumeAxisTicks(jitInfo.getMaxQty(), 7);

    const double lowerBound = priceRect->axis(QCPAxis::atLeft)->range().lower;
    auto lifted = [lowerBound](double v) {
        // Values at the lower bound are raised by 0.00009 so they plot just above the bottom edge
        // of the range.
        return qAbs(v - lowerBound) < 1e-6 ? lowerBound + 0.00009 : v;
    };
    QVector<double> keys, prices, averages, volumes;
    keys.reserve(minuteMap.size());
    prices.reserve(minuteMap.size());
    averages.reserve(minuteMap.size());
    volumes.reserve(minuteMap.size());
    for (const RynQzJitItem &item : minuteMap) {
        keys << minuteIndexOfTime(QTime::fromString(item.readableTime, minuteFormat));
        prices << lifted(item.price);
        averages << lifted(item.avg);
        volumes << item.qty;
    }
    priceGraph->setData(keys, prices);
    averageGraph->setData(keys, averages);
    volumeGraph->setData(keys, volumes);
    // A new generation makes the next crosshair update grab the info box again even at the same
    // minute.
    ++dataGeneration;
    // The crosshair reads the new day where the pointer rests: another collection's axes
    // must not carry the old price, minute or picture.
    if (pointerSeen)
        updateCrosshair(pointer);
    replot();
}

int TimeChartView::pixelOfMinuteIndex(int index) const
{
    // The volume rect's bottom axis is used; the margin group keeps its pixels equal to the price
    // rect's.
    return nearest(volumeRect->axis(QCPAxis::atBottom)->coordToPixel(index));
}

QTime TimeChartView::timeOfPixel(double x) const
{
    // The pixel is rounded to a minute index and mapped back: with 120 morning minutes, index 150
    // is 13:30 and index 120 is 11:30; indexes off the axis give 00:00.
    const int b = nearest(volumeRect->axis(QCPAxis::atBottom)->pixelToCoord(x));
    const int morning = periods.morningStart.secsTo(periods.morningEnd) / 60;
    const int both = morning + periods.afternoonStart.secsTo(periods.afternoonEnd) / 60;
    if (b >= 0 && b <= morning)
        return periods.morningStart.addSecs(b * 60);
    if (b > morning && b <= both)
        return periods.afternoonStart.addSecs((b - morning) * 60);
    return QTime(0, 0);
}

RynQzJitItem TimeChartView::jitItemAtPixelX(double x) const
{
    if (minuteMap.isEmpty())
        return RynQzJitItem();
    const int index = nearest(priceRect->axis(QCPAxis::atBottom)->pixelToCoord(x));
    // The first minute at or after the index; past the last one, the last item is used.
    const auto it = minuteMap.lowerBound(index);
    return it == minuteMap.constEnd() ? minuteMap.last() : it.value();
}

QString TimeChartView::valueTextAtPixelY(const QPointF &point) const
{
    const double y = point.y();
    const QRect price = priceRect->rect();
    // In the price rect the value has two decimals, in the volume rect it is truncated to a whole
    // number; elsewhere the text is empty.
    if (y >= price.top() && y <= price.bottom())
        return QStringLiteral("%1").arg(priceRect->axis(QCPAxis::atLeft)->pixelToCoord(y), 0, 'f', 2);
    const QRect volume = volumeRect->rect();
    if (y >= volume.top() && y <= volume.bottom())
        return QString::number(qint64(volumeRect->axis(QCPAxis::atLeft)->pixelToCoord(y)));
    return QString();
}

void TimeChartView::updateCrosshair(const QPoint &position)
{
    // The position is stored so new data can redraw the crosshair where the pointer rests.
    pointer = position;
    pointerSeen = true;
    const RynQzJitItem item = jitItemAtPixelX(position.x());
    // The vertical line snaps to the pixel of the found minute, and the time text is read from
    // that snapped pixel.
    const int x = pixelOfMinuteIndex(minuteIndexOfTime(QTime::fromString(item.readableTime, minuteFormat)));
    const QPointF point(x, position.y());
    setCrossLinePoint(point);
    setCrossYValueStr(valueTextAtPixelY(point));
    setCrossXTimeStr(timeOfPixel(x).toString(minuteFormat));

    // The item is looked up again at the snapped pixel; that is the one the info box shows.
    const RynQzJitItem shown = jitItemAtPixelX(x);
    const QPair<int, int> key(dataGeneration,
                              minuteIndexOfTime(QTime::fromString(shown.readableTime, minuteFormat)));
    // Grabbing is done only when the day's data or the minute changes; activating the layout first
    // sizes the labels to their new text.
    if (key != grabbedFor) {
        infoBox->setJitItem(shown);
        infoBox->layout()->activate();
        setCrossInfoImage(infoBox->grab());
        grabbedFor = key;
    }
}

void TimeChartView::setCrossLineVisible(bool on)
{
    crossLineVisible = on;
    priceRect->setCrossLineVisible(on);
    volumeRect->setCrossLineVisible(on);
}

void TimeChartView::setCrossYValueStrVisible(bool on)
{
    crossYValueStrVisible = on;
    priceRect->setCrossYValueStrVisible(on);
    volumeRect->setCrossYValueStrVisible(on);
}

void TimeChartView::setCrossXTimeStrVisible(bool on)
{
    crossXTimeStrVisible = on;
    // The time text shows only on the volume rect, along the bottom axis.
    priceRect->setCrossXTimeStrVisible(false);
    volumeRect->setCrossXTimeStrVisible(on);
}

void TimeChartView::setCrossInfoImageVisible(bool on)
{
    crossInfoImageVisible = on;
    priceRect->setCrossInfoImageVisible(on);
    // The picture shows only in the price rect.
    volumeRect->setCrossInfoImageVisible(false);
}

void TimeChartView::applySwitches()
{
    LumoCrossSwitches::set(this, crossLineVisible, crossYValueStrVisible, crossXTimeStrVisible,
                           crossInfoImageVisible);
}

void TimeChartView::reverseChartViewMode()
{
    LumoCrossSwitches::reverse(this);
}

void TimeChartView::pushAndClearChartViewMode()
{
    // popChartViewMode sets the switches back from the saved fields, so it belongs after a
    // pushAndClearChartViewMode.
    LumoCrossSwitches::saveAndClear(this, savedCrossLineVisible, savedCrossYValueStrVisible,
                                    savedCrossXTimeStrVisible, savedCrossInfoImageVisible);
    replotCrosshair();
}

void TimeChartView::popChartViewMode()
{
    LumoCrossSwitches::set(this, savedCrossLineVisible, savedCrossYValueStrVisible,
                           savedCrossXTimeStrVisible, savedCrossInfoImageVisible);
    replotCrosshair();
}

// The plot's own selection, dragging and zooming stay off: the crosshair alone answers
// the mouse, and only its layer is redrawn.
void TimeChartView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Each press flips the display switches before the crosshair moves to the press point.
    reverseChartViewMode();
    // The press position is rounded to whole pixels.
    updateCrosshair(QPoint(nearest(event->localPos().x()), nearest(event->localPos().y())));
    replotCrosshair();
    event->accept();
}

void TimeChartView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    updateCrosshair(event->pos());
    replotCrosshair();
    event->accept();
}

void TimeChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click only logs the price rect's axis ranges.
    qDebug() << priceRect->axis(QCPAxis::atLeft)->range();
    qDebug() << priceRect->axis(QCPAxis::atBottom)->range();
    event->accept();
}
