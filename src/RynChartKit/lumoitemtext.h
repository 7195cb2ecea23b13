#pragma once

#include "rynchartkit_global.h"

#include <QSizeF>
#include <qcustomplot.h>

class QTextDocument;

// A text item that renders its text as rich text when it looks like markup (Qt's
// mightBeRichText), e.g. "<font color=yellow>5MA&nbsp;10.25&nbsp;&nbsp;</font>" shows as a
// yellow run with non-breaking spaces; plain text draws as the library's item does.
class RYNCHARTKIT_EXPORT LumoItemText : public QCPItemText
{
    Q_OBJECT

public:
    explicit LumoItemText(QCustomPlot *parentPlot);
    ~LumoItemText() override;

    bool isRichText() const;
    // The size the rendered text takes, padding excluded, in pixels.
    QSizeF richTextSize() const;
    // Draws as its layer would, limited to the part of the buffer repainted.
    void drawClipped(QCPPainter *painter, const QRect &area);

protected:
    void draw(QCPPainter *painter) override;
    QPointF anchorPixelPosition(int anchorId) const override;

private:
    void layoutDocument(QTextDocument &document) const;
    QRectF textRect(QSizeF size) const;
};
