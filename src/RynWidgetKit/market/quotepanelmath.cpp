/*
 * Turns quote text into label style sheets by comparing the parsed numbers as floats, and sizes
 * the panel's levels and deal table from pixel heights.
 */
#include "quotepanelmath.h"

namespace {

const QString white = QStringLiteral("QLabel{color:#ffffff;}");
const QString red = QStringLiteral("QLabel{color:#ea3835;}");
const QString green = QStringLiteral("QLabel{color:#4bff57;}");

// "--" and other non-numbers read as 0.
float numberOf(const QString &text)
{
    return text.toFloat();
}

} // namespace

namespace QuotePanelMath {

QString priceStyle(const QString &priceText, float reference)
{
    const float price = numberOf(priceText);
    // For example, a price of "12.5" against 12.0 is red and "11" is green. A price that parses to
    // 0 is white whatever the reference.
    if (price == 0.0f || price == reference)
        return white;
    return price > reference ? red : green;
}

QString signStyle(const QString &changeText)
{
    const float change = numberOf(changeText);
    if (change > 0.0f)
        return red;
    return change < 0.0f ? green : white;
}

bool showsDeepLevels(int mainWindowHeight)
{
    return mainWindowHeight > 780;
}

int dealLatestLimit(int viewHeight, int headerHeight, int rowHeight)
{
    if (rowHeight <= 0)
        return 1;
    // For example, a view of 300 with a header of 30 and rows of 20 gives 13 rows, so the limit is
    // 12.
    const int rows = (viewHeight - headerHeight) / rowHeight;
    return qMax(1, rows - 1);
}

} // namespace QuotePanelMath
