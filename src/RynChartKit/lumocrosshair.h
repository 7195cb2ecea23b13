#pragma once

#include "rynchartkit_global.h"

#include <QBrush>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QVector>
#include <qcustomplot.h>

#include <functional>

// The crosshair parts of one axis rect: cross lines through a point, a value text on the
// left axis at the point's height, a time text under the rect at the point's x and an info
// picture inside the rect. Each part has its own switch; only switched-on parts are drawn.
// It lives on the plot's buffered layer "crosshair", so moving it replots that layer only.
class RYNCHARTKIT_EXPORT LumoCrosshair : public QCPLayerable
{
    Q_OBJECT

public:
    static const char *const layerName;
    // The plot's crosshair layer, created buffered above all others on first use.
    static QCPLayer *layerOf(QCustomPlot *plot);

    explicit LumoCrosshair(QCPAxisRect *axisRect);
    ~LumoCrosshair() override;

    QCPAxisRect *axisRect() const;

    void setPoint(const QPointF &point);
    QPointF point() const { return crossPoint; }
    void setValueText(const QString &text);
    QString valueText() const { return yValueStr; }
    void setTimeText(const QString &text);
    QString timeText() const { return xTimeStr; }
    void setInfoImage(const QPixmap &image);
    QPixmap infoImage() const { return infoPicture; }

    void setLineVisible(bool on) { lineOn = on; }
    bool lineVisible() const { return lineOn; }
    void setValueTextVisible(bool on) { valueTextOn = on; }
    bool valueTextVisible() const { return valueTextOn; }
    void setTimeTextVisible(bool on) { timeTextOn = on; }
    bool timeTextVisible() const { return timeTextOn; }
    void setInfoImageVisible(bool on) { infoImageOn = on; }
    // Drawn after the other crosshairs of the plot, so its picture stays whole where it
    // reaches over their rects. Call while setting the plot up: it invalidates the layer.
    void moveAboveOtherCrosshairs();
    bool infoImageVisible() const { return infoImageOn; }

    // The picture lies under the top of `pane` instead of the rect's top, at its own size and
    // whole inside the plot's rects; where the pane is too short it reaches down over the
    // panes below.
    void setInfoImagePane(QCPAxisRect *pane) { infoPane = pane; }
    // Beside the point, clear of the candle of `axis` (one key wide) the point stands on.
    void setInfoImageKeyAxis(QCPAxis *axis) { infoKeyAxis = axis; }
    // Texts the picture keeps off where the plot has room for it elsewhere (the legends).
    void setInfoImageKeepOff(std::function<QVector<QRect>()> texts) { keepOff = std::move(texts); }
    // With a brush, the time text hides whole every tick label of the rect's bottom axis
    // it touches, under that brush (the background's): no part of a label stays beside it.
    void setTimeTextLabelBackdrop(const QBrush &brush) { labelBackdrop = brush; }

    void setLinePen(const QPen &pen) { linePen = pen; }
    QPen pen() const { return linePen; }
    void setTextColor(const QColor &color) { textColor = color; }
    void setTextBoxBrush(const QBrush &brush) { boxBrush = brush; }
    void setTextBoxPen(const QPen &pen) { boxPen = pen; }
    void setFont(const QFont &font) { textFont = font; }

    // Where each part lands for the current state, in plot pixels (empty when not drawn).
    QRect valueTextRect() const;
    QRect timeTextRect() const;
    QRect infoImageRect() const;
    // The tick labels the time text hides (empty without a backdrop).
    QVector<QRect> hiddenLabelRects() const;
    // Every pixel the crosshair covers as it stands now (empty when nothing is drawn).
    QRegion paintedRegion() const;
    // Draws it into a paint buffer for a partial repaint whose region holds all it covers
    // now, as its layer would.
    void drawClipped(QCPPainter *painter, const QRegion &region);

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    QRect clipRect() const override;
    void draw(QCPPainter *painter) override;

private:
    QRect textBoxRect(const QString &text) const;
    void drawTextBox(QCPPainter *painter, const QRect &box, const QString &text) const;

    QPointer<QCPAxisRect> rect;
    QPointF crossPoint;
    QString yValueStr;
    QString xTimeStr;
    QPixmap infoPicture;
    bool lineOn = false;
    bool valueTextOn = false;
    bool timeTextOn = false;
    bool infoImageOn = false;
    QPointer<QCPAxisRect> infoPane;
    QPointer<QCPAxis> infoKeyAxis;
    std::function<QVector<QRect>()> keepOff;
    QBrush labelBackdrop{Qt::NoBrush};
    QPen linePen{QColor(230, 230, 230), 1, Qt::SolidLine};
    QColor textColor{Qt::white};
    QBrush boxBrush{QColor(0, 0, 160)};
    QPen boxPen{QColor(230, 230, 230), 1};
    QFont textFont;
};

// A chart view's four crosshair switches (line, value text, time text, info picture), set
// through the view's own setters, which pick the rects that draw each part. Both charts
// answer a click and the mouse leaving or entering by these same rules.
namespace LumoCrossSwitches {

template <typename View>
void set(View *view, bool line, bool valueText, bool timeText, bool infoImage)
{
    view->setCrossLineVisible(line);
    view->setCrossYValueStrVisible(valueText);
    view->setCrossXTimeStrVisible(timeText);
    view->setCrossInfoImageVisible(infoImage);
}

// A click: the line and the picture toggle, both texts come on.
template <typename View>
void reverse(View *view)
{
    set(view, !view->isCrossLineVisible(), true, true, !view->isCrossInfoImageVisible());
}

// The mouse leaves: the switches go to the saved copies, then all four off.
template <typename View>
void saveAndClear(View *view, bool &line, bool &valueText, bool &timeText, bool &infoImage)
{
    line = view->isCrossLineVisible();
    valueText = view->isCrossYValueStrVisible();
    timeText = view->isCrossXTimeStrVisible();
    infoImage = view->isCrossInfoImageVisible();
    set(view, false, false, false, false);
}

} // namespace LumoCrossSwitches
