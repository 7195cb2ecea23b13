/*
 * A black panel of eighteen labels for one K-line candle, each caption above its value.
 * setKLineItem fills in the values and colours the prices against the previous close. growToTexts
 * enlarges the fixed size until every text fits. picture grabs the caption image once per size and
 * renders the current value labels over a copy of it.
 */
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

// The label has no parent yet; the layout built in setupUi reparents it to the panel, which then
// deletes it.
QLabel *makeLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Below the reference green, equal white, above (or not comparable) red.
const QString &sheetAgainst(double reference, double v)
{
    // With reference 10, price 9.5 gives green, 10 gives white and 10.5 gives red.
    if (reference > v)
        return greenSheet;
    if (reference == v)
        return whiteSheet;
    return redSheet;
}

// The height a label needs to show its text's ink whole. The line of text starts at the top
// of the room or is centred in it; the ink of a Chinese font is shorter than its line, so a
// row may be shorter than a line.
int inkHeight(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.tightBoundingRect(label->text());
    // The tight rect is measured from the baseline, so above and below count rows down from the
    // line's top to the ink's top and to just past the ink's bottom.
    const int above = metrics.ascent() + ink.top();
    const int below = metrics.ascent() + ink.bottom() + 1;
    int room = below;
    if (label->alignment() & Qt::AlignVCenter)
        room = qMax(2 * below - metrics.height(), metrics.height() - 2 * above);
    const QMargins frame = label->contentsMargins();
    return room + frame.top() + frame.bottom() + 2 * label->margin();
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
    // Captions and values pair by index into rows, so both lists must keep the same length and
    // order.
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
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    // Every '-' is removed, so a YYYY-MM-DD text shows as YYYYMMDD.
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
        // A close of 10.5 after 10 gives 5, shown as "+5.00%" in red.
        const double p = (candle.end / prev - 1) * 100;
        labelPercent->setText(LumoGlobalFunction::getRateString(p));
        lumoSetStyleSheet(labelPercent, p < 0 ? greenSheet : p == 0 ? whiteSheet : redSheet);
    }
    labelVolume->setText(QString::number(candle.qty));
    // From 10000 up the amount is shown in ten-thousands with a unit: 1234567 shows as "123.46"
    // with the unit.
    labelAmount->setText(LumoGlobalFunction::getMoneyString(candle.amount));
    // Turnover arrives as a percent already: 1.5 shows as "1.50%".
    labelTurnover->setText(LumoGlobalFunction::float2Decimal(candle.turnover) + QLatin1Char('%'));
}

// The view gives the box its size; at a larger font (a screen of more dots per inch) or with
// a wide figure a text would be cut, so the box grows until each is whole. The rows share
// the height alike.
void CandleChartInfo::growToTexts()
{
    // Polishing applies the style sheets first, so fonts and margins are measured as they will be
    // drawn.
    ensurePolished();
    const QList<QLabel *> labels = findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    int width = 0;
    int row = 0;
    for (QLabel *label : labels) {
        label->ensurePolished();
        width = qMax(width, label->minimumSizeHint().width());
        row = qMax(row, inkHeight(label));
    }
    const QMargins frame = contentsMargins();
    // Each row gets the tallest ink height: a widest hint of 90, ink of 18, eighteen labels and
    // 1-pixel frame margins need 92 by 326.
    const QSize needed(width + frame.left() + frame.right(), row * labels.size() + frame.top() + frame.bottom());
    // Nothing changes when the current size already holds both, so the panel never shrinks here.
    if (needed.width() <= this->width() && needed.height() <= height())
        return;
    setFixedSize(size().expandedTo(needed));
    layout()->invalidate();
}

QPixmap CandleChartInfo::picture()
{
    growToTexts();
    // The labels are placed now because render below uses their positions.
    layout()->activate();
    // The caption image is grabbed again only when the size has changed; it also holds the values
    // of that moment, which are painted over below.
    if (captions.isNull() || captionsSize != size()) {
        captions = grab();
        captionsSize = size();
    }
    // Painting on the copy detaches it, so the cached image keeps no values from this call.
    QPixmap shown = captions;
    for (QLabel *value : {labelTime, labelOpen, labelHigh, labelLow, labelClose, labelVolume, labelAmount,
                          labelPercent, labelTurnover})
        value->render(&shown, value->pos());
    return shown;
}
