/*
 * Builds the crosshair info box as a column of title and value labels on black and fills the value
 * labels from one minute item. The reference price set beforehand is the base for the change and
 * percent labels; until it is positive, setJitItem leaves the labels unchanged. The average row's
 * visibility follows the flag on each fill.
 */
#include "timechartinfo.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each label gets an object name and is centred vertically in addition to the alignment given.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QString twoDecimals(double x)
{
    // E.g. -0.003 prints "0.00".
    if (qAbs(x) < 0.005)
        x = 0; // no "-0.00"
    return QStringLiteral("%1").arg(x, 0, 'f', 2);
}

} // namespace

TimeChartInfo::TimeChartInfo(QWidget *parent)
    : QFrame(parent),
      labelTimeTitle(makeLabel(this, "labelTimeTitle", QStringLiteral("时  间"), Qt::AlignHCenter)),
      labelTime(makeLabel(this, "labelTime", QStringLiteral("09:30"), Qt::AlignRight)),
      labelPriceTitle(makeLabel(this, "labelPriceTitle", QStringLiteral("成交价"), Qt::AlignHCenter)),
      labelPrice(makeLabel(this, "labelPrice", QStringLiteral("0.0"), Qt::AlignRight)),
      labelChangeTitle(makeLabel(this, "labelChangeTitle", QStringLiteral("涨  跌"), Qt::AlignHCenter)),
      labelChange(makeLabel(this, "labelChange", QStringLiteral("0.0"), Qt::AlignRight)),
      labelPercentTitle(makeLabel(this, "labelPercentTitle", QStringLiteral("幅  度"), Qt::AlignHCenter)),
      labelPercent(makeLabel(this, "labelPercent", QStringLiteral("0.0"), Qt::AlignRight)),
      labelVolumeTitle(makeLabel(this, "labelVolumeTitle", QStringLiteral("成交量"), Qt::AlignHCenter)),
      labelVolume(makeLabel(this, "labelVolume", QStringLiteral("0"), Qt::AlignRight)),
      labelAverageTitle(makeLabel(this, "labelAverageTitle", QStringLiteral("均  价"), Qt::AlignHCenter)),
      labelAverage(makeLabel(this, "labelAverage", QStringLiteral("0.0"), Qt::AlignRight)),
      averageHidden(false), referencePrice(-1.0)
{
    setupUi();
}

TimeChartInfo::~TimeChartInfo() = default;

void TimeChartInfo::setupUi()
{
    setStyleSheet(QStringLiteral(
        "QFrame{background-color:black;border-color:white;border-width:1px;border-style:solid;}"));
    // Titles are cyan, the time and average values white, the other values yellow.
    const QString cyan = QStringLiteral("QLabel{background-color:black;color:cyan;border-style:soli;}");
    const QString white = QStringLiteral("QLabel{background-color:black;color:white;border-style:soli;}");
    const QString yellow = QStringLiteral("QLabel{background-color:black;color:yellow;border-style:soli;}");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The list order is the vertical order, each title directly above its value.
    const QList<QPair<QLabel *, QString>> labels = {
        {labelTimeTitle, cyan},    {labelTime, white},        {labelPriceTitle, cyan},
        {labelPrice, yellow},      {labelChangeTitle, cyan},  {labelChange, yellow},
        {labelPercentTitle, cyan}, {labelPercent, yellow},    {labelVolumeTitle, cyan},
        {labelVolume, yellow},     {labelAverageTitle, cyan}, {labelAverage, white}};
    for (const auto &entry : labels) {
        entry.first->setStyleSheet(entry.second);
        layout->addWidget(entry.first);
    }
    // The stretch keeps the rows packed at the top when the box is taller than they need.
    layout->addStretch(1);
}

void TimeChartInfo::setAverageHidden(bool hidden)
{
    averageHidden = hidden;
}

void TimeChartInfo::setReferencePrice(double price)
{
    referencePrice = price;
}

void TimeChartInfo::setJitItem(const RynQzJitItem &item)
{
    const double r = referencePrice;
    if (r <= 0)
        return;
    labelTime->setText(item.readableTime);
    labelPrice->setText(twoDecimals(item.price));
    // With reference 10.00 and price 10.50, the change is 0.50 and the percent 5.00%.
    labelChange->setText(twoDecimals(item.price - r));
    labelPercent->setText(twoDecimals((item.price / r - 1) * 100) + QLatin1Char('%'));
    labelVolume->setText(QString::number(item.qty));
    labelAverage->setText(twoDecimals(item.avg));
    // Visibility is applied on each fill, so a changed flag shows with the next item.
    labelAverageTitle->setHidden(averageHidden);
    labelAverage->setHidden(averageHidden);
}
