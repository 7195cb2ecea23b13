/*
 * Draws volume bars, but when the visible bars outnumber the pixel columns of their axis rect,
 * crowdedColumns() merges them per column and draw() paints one vertical line per column instead;
 * otherwise the library draws the bars normally.
 */
#include "candlechartvolumebars.h"

#include <QtMath>

CandleChartVolumeBars::CandleChartVolumeBars(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPBars(keyAxis, valueAxis)
{
}

CandleChartVolumeBars::~CandleChartVolumeBars() = default;

QVector<QPair<int, double>> CandleChartVolumeBars::crowdedColumns() const
{
    QVector<QPair<int, double>> columns;
    const QCPAxis *axis = keyAxis();
    if (!axis)
        return columns;
    QCPBarsDataContainer::const_iterator begin, end;
    getVisibleDataBounds(begin, end);
    // With room for every bar (e.g. 400 visible bars in a 500-pixel-wide rect) the empty result
    // tells draw() to use the library's drawing.
    if (end - begin <= axis->axisRect()->width())
        return columns;
    for (auto it = begin; it != end; ++it) {
        const int x = qFloor(axis->coordToPixel(it->key));
        // Visible data is sorted by key, so bars sharing a pixel column arrive together and only
        // the last column needs merging.
        if (columns.isEmpty() || columns.last().first != x)
            columns.append({x, it->value});
        else
            columns.last().second = qMax(columns.last().second, it->value);
    }
    return columns;
}

void CandleChartVolumeBars::draw(QCPPainter *painter)
{
    const QVector<QPair<int, double>> columns = crowdedColumns();
    if (columns.isEmpty() || !valueAxis()) {
        QCPBars::draw(painter);
        return;
    }
    const QCPAxis *values = valueAxis();
    const double base = values->coordToPixel(0);
    QVector<QLineF> lines;
    lines.reserve(columns.size());
    for (const auto &column : columns)
        lines.append(QLineF(column.first + 0.5, base, column.first + 0.5, values->coordToPixel(column.second)));
    applyDefaultAntialiasingHint(painter);
    // When the bars have no pen, the brush colour is used so the lines still show.
    painter->setPen(QPen(pen().style() == Qt::NoPen ? brush().color() : pen().color(), 0));
    painter->drawLines(lines);
}
