/*
 * A candle series that draws through LumoFinancial while the visible candles are no more than the
 * axis rect is wide in pixels. Otherwise it merges the candles that share a pixel column before
 * drawing. drawnCandles builds that merged list, both for draw and for outside callers.
 */
#include "candlechartcandles.h"

#include <QtMath>

CandleChartCandles::CandleChartCandles(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : LumoFinancial(keyAxis, valueAxis)
{
}

CandleChartCandles::~CandleChartCandles() = default;

QVector<QCPFinancialData> CandleChartCandles::drawnCandles() const
{
    QVector<QCPFinancialData> drawn;
    const QCPAxis *axis = keyAxis();
    if (!axis)
        return drawn;
    QCPFinancialDataContainer::const_iterator begin, end;
    getVisibleDataBounds(begin, end);
    if (end - begin <= axis->axisRect()->width()) {
        drawn.reserve(int(end - begin));
        for (auto it = begin; it != end; ++it)
            drawn.append(*it);
        return drawn;
    }
    // Starts below any real column, so the first candle always opens one; a later candle in the
    // same floored column widens it: highs 5 then 7 and lows 3 then 2 give 7 and 2, keeping the
    // first open and the last close.
    int column = std::numeric_limits<int>::min();
    for (auto it = begin; it != end; ++it) {
        const int x = qFloor(axis->coordToPixel(it->key));
        if (x != column) {
            drawn.append(*it);
            column = x;
            continue;
        }
        QCPFinancialData &merged = drawn.last();
        merged.high = qMax(merged.high, it->high);
        merged.low = qMin(merged.low, it->low);
        merged.close = it->close;
    }
    return drawn;
}

void CandleChartCandles::draw(QCPPainter *painter)
{
    const QCPAxis *axis = keyAxis();
    if (!axis || !valueAxis())
        return;
    QCPFinancialDataContainer::const_iterator begin, end;
    getVisibleDataBounds(begin, end);
    if (end - begin <= axis->axisRect()->width()) {
        LumoFinancial::draw(painter);
        return;
    }
    QCPFinancialDataContainer columns;
    columns.set(drawnCandles(), true);
    applyDefaultAntialiasingHint(painter);
    drawCandlestickPlot(painter, columns.constBegin(), columns.constEnd(), false);
}
