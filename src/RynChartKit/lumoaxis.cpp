#include "lumoaxis.h"

namespace {

// The library draws an axis through a painter object with one tick label colour. This one
// changes the colour label by label; labels are drawn in ascending coordinate order, so a
// counter reset at the start of each draw gives each label's rank.
class LumoAxisPainter : public QCPAxisPainterPrivate
{
public:
    explicit LumoAxisPainter(QCustomPlot *parentPlot) : QCPAxisPainterPrivate(parentPlot) {}

    void draw(QCPPainter *painter) override
    {
        labelIndex = 0;
        QCPAxisPainterPrivate::draw(painter);
    }

    QVector<QColor> colors;
    bool extendColors = false;

protected:
    void placeTickLabel(QCPPainter *painter, double position, int distanceToAxis,
                        const QString &text, QSize *tickLabelsSize) override
    {
        const int k = labelIndex++;
        if (!extendColors || k >= colors.size() || !painter) {
            QCPAxisPainterPrivate::placeTickLabel(painter, position, distanceToAxis, text,
                                                  tickLabelsSize);
            return;
        }
        // The label cache is keyed by text alone: two labels with one text ("2.00%" above
        // and below the reference) but different colours must not share a cached picture.
        // The library sets the pen once for all labels: set it per label here.
        const QColor axisColor = tickLabelColor;
        const QPen pen = painter->pen();
        const bool noCaching = painter->modes().testFlag(QCPPainter::pmNoCaching);
        tickLabelColor = colors.at(k);
        painter->setPen(QPen(colors.at(k)));
        painter->setMode(QCPPainter::pmNoCaching, true);
        QCPAxisPainterPrivate::placeTickLabel(painter, position, distanceToAxis, text,
                                              tickLabelsSize);
        painter->setMode(QCPPainter::pmNoCaching, noCaching);
        painter->setPen(pen);
        tickLabelColor = axisColor;
    }

private:
    int labelIndex = 0;
};

LumoAxisPainter *replacePainter(QCPAxisPainterPrivate *old, QCustomPlot *plot)
{
    auto *painter = new LumoAxisPainter(plot);
    // The axis setters write some properties straight into its painter: carry them over.
    painter->type = old->type;
    painter->basePen = old->basePen;
    painter->lowerEnding = old->lowerEnding;
    painter->upperEnding = old->upperEnding;
    painter->labelPadding = old->labelPadding;
    painter->labelFont = old->labelFont;
    painter->labelColor = old->labelColor;
    painter->label = old->label;
    painter->tickLabelPadding = old->tickLabelPadding;
    painter->tickLabelRotation = old->tickLabelRotation;
    painter->tickLabelSide = old->tickLabelSide;
    painter->substituteExponent = old->substituteExponent;
    painter->numberMultiplyCross = old->numberMultiplyCross;
    painter->tickLengthIn = old->tickLengthIn;
    painter->tickLengthOut = old->tickLengthOut;
    painter->subTickLengthIn = old->subTickLengthIn;
    painter->subTickLengthOut = old->subTickLengthOut;
    painter->tickPen = old->tickPen;
    painter->subTickPen = old->subTickPen;
    painter->tickLabelFont = old->tickLabelFont;
    painter->tickLabelColor = old->tickLabelColor;
    painter->axisRect = old->axisRect;
    painter->viewportRect = old->viewportRect;
    painter->offset = old->offset;
    painter->abbreviateDecimalPowers = old->abbreviateDecimalPowers;
    painter->reversedEndings = old->reversedEndings;
    delete old;
    return painter;
}

} // namespace

LumoAxis::LumoAxis(QCPAxisRect *parent, AxisType type) : QCPAxis(parent, type)
{
    mAxisPainter = replacePainter(mAxisPainter, parent->parentPlot());
}

LumoAxis::~LumoAxis() = default;

void LumoAxis::setTickVectorLabelColors(const QVector<QColor> &colors)
{
    static_cast<LumoAxisPainter *>(mAxisPainter)->colors = colors;
}

QVector<QColor> LumoAxis::tickVectorLabelColors() const
{
    return static_cast<LumoAxisPainter *>(mAxisPainter)->colors;
}

void LumoAxis::setUserExtendLabelColor(bool on)
{
    static_cast<LumoAxisPainter *>(mAxisPainter)->extendColors = on;
}

bool LumoAxis::userExtendLabelColor() const
{
    return static_cast<LumoAxisPainter *>(mAxisPainter)->extendColors;
}

QColor LumoAxis::tickLabelColorAt(int k) const
{
    const auto *painter = static_cast<LumoAxisPainter *>(mAxisPainter);
    if (painter->extendColors && k >= 0 && k < painter->colors.size())
        return painter->colors.at(k);
    return tickLabelColor();
}
