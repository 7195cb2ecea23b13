#include "candlechartinfo.h"

#include "lumoglobalfunction.h"
#include "lumostylesheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString cyanSheet = QStringLiteral("QLabel{background-color:black;color:cyan;border-style:soli;}");
const QString whiteSheet = QStringLiteral("QLabel{background-color:black;color:white;border-style:soli;}");
const QString yellowSheet = QStringLiteral("QLabel{background-color:black;color:yellow;border-style:soli;}");
const QString greenSheet = QStringLiteral("QLabel{background-color:black;color:green;border-style:soli;}");
const QString redSheet = QStringLiteral("QLabel{background-color:black;color:red;border-style:soli;}");

QLabel *makeLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Below the reference green, equal white, above (or not comparable) red.
const QString &sheetAgainst(double reference, double v)
{
    if (reference > v)
        return greenSheet;
    if (reference == v)
        return whiteSheet;
    return redSheet;
}

} // namespace

CandleChartInfo::CandleChartInfo(QWidget *parent)
    : QFrame(parent),
      labelTimeTitle(makeLabel("labelTimeTitle", QStringLiteral("时  间"))),
      labelTime(makeLabel("labelTime", QStringLiteral("19700101"))),
      labelOpenTitle(makeLabel("labelOpenTitle", QStringLiteral("开  盘"))),
      labelOpen(makeLabel("labelOpen", QStringLiteral("0.0"))),
      labelHighTitle(makeLabel("labelHighTitle", QStringLiteral("最  高"))),
      labelHigh(makeLabel("labelHigh", QStringLiteral("0.0"))),
      labelLowTitle(makeLabel("labelLowTitle", QStringLiteral("最  低"))),
      labelLow(makeLabel("labelLow", QStringLiteral("0.0"))),
      labelCloseTitle(makeLabel("labelCloseTitle", QStringLiteral("收  盘"))),
      labelClose(makeLabel("labelClose", QStringLiteral("0.0"))),
      labelVolumeTitle(makeLabel("labelVolumeTitle", QStringLiteral("成交量"))),
      labelVolume(makeLabel("labelVolume", QStringLiteral("0.0"))),
      labelAmountTitle(makeLabel("labelAmountTitle", QStringLiteral("成交额"))),
      labelAmount(makeLabel("labelAmount", QStringLiteral("0.0"))),
      labelPercentTitle(makeLabel("labelPercentTitle", QStringLiteral("涨跌幅度"))),
      labelPercent(makeLabel("labelPercent", QStringLiteral("0.0"))),
      labelTurnoverTitle(makeLabel("labelTurnoverTitle", QStringLiteral("换手率"))),
      labelTurnover(makeLabel("labelTurnover", QStringLiteral("0.0")))
{
    setupUi();
}

CandleChartInfo::~CandleChartInfo() = default;

void CandleChartInfo::setupUi()
{
    setStyleSheet(QStringLiteral(
        "QFrame{background-color:black;border-color:white;border-width:1px;border-style:solid;}"));
    const QList<QLabel *> captions = {labelTimeTitle,   labelOpenTitle,   labelHighTitle,
                                      labelLowTitle,    labelCloseTitle,  labelVolumeTitle,
                                      labelAmountTitle, labelPercentTitle, labelTurnoverTitle};
    const QList<QLabel *> values = {labelTime,   labelOpen,   labelHigh,    labelLow,     labelClose,
                                    labelVolume, labelAmount, labelPercent, labelTurnover};
    for (QLabel *caption : captions) {
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(cyanSheet);
    }
    for (QLabel *value : values)
        value->setAlignment(Qt::AlignRight);
    labelTime->setStyleSheet(whiteSheet);
    for (QLabel *value : {labelVolume, labelAmount, labelTurnover})
        value->setStyleSheet(yellowSheet);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int row = 0; row < captions.size(); ++row) {
        layout->addWidget(captions.at(row));
        layout->addWidget(values.at(row));
    }
    layout->addStretch(1);
}

void CandleChartInfo::setKLineItem(const RynQzKLineItem &candle)
{
    const double prev = candle.before;
    labelTime->setText(QString(candle.readableDate).remove(QLatin1Char('-')));
    const QList<QPair<QLabel *, double>> prices = {
        {labelOpen, candle.frist}, {labelHigh, candle.max}, {labelLow, candle.min}, {labelClose, candle.end}};
    for (const auto &price : prices) {
        price.first->setText(LumoGlobalFunction::float2Decimal(price.second));
        lumoSetStyleSheet(price.first, sheetAgainst(prev, price.second));
    }
    // Without a previous close there is no change to show.
    if (prev == 0 || !qIsFinite(prev)) {
        labelPercent->setText(QStringLiteral("--"));
        lumoSetStyleSheet(labelPercent, whiteSheet);
    } else {
        const double p = (candle.end / prev - 1) * 100;
        labelPercent->setText(LumoGlobalFunction::getRateString(p));
        lumoSetStyleSheet(labelPercent, p < 0 ? greenSheet : p == 0 ? whiteSheet : redSheet);
    }
    labelVolume->setText(QString::number(candle.qty));
    labelAmount->setText(LumoGlobalFunction::getMoneyString(candle.amount));
    labelTurnover->setText(LumoGlobalFunction::float2Decimal(candle.turnover) + QLatin1Char('%'));
}

QPixmap CandleChartInfo::picture()
{
    layout()->activate();
    if (captions.isNull() || captionsSize != size()) {
        captions = grab();
        captionsSize = size();
    }
    QPixmap shown = captions;
    for (QLabel *value : {labelTime, labelOpen, labelHigh, labelLow, labelClose, labelVolume, labelAmount,
                          labelPercent, labelTurnover})
        value->render(&shown, value->pos());
    return shown;
}
