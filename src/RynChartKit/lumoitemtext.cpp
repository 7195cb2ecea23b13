/*
 * Draws a text item through a QTextDocument when Qt guesses its text is markup, and hands plain
 * text to the base item. layoutDocument prepares the document the same way for measuring and for
 * drawing, so richTextSize, the anchor positions and the painted box agree. textRect places the
 * padded box by the position alignment, and draw rotates around the item's position before
 * painting frame and text in box coordinates.
 */
#include "lumoitemtext.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

LumoItemText::LumoItemText(QCustomPlot *parentPlot) : QCPItemText(parentPlot) {}

LumoItemText::~LumoItemText() = default;

bool LumoItemText::isRichText() const
{
    return Qt::mightBeRichText(mText);
}

void LumoItemText::layoutDocument(QTextDocument &document) const
{
    // A zero margin makes the document size the bare text extent, which the padding then
    // surrounds.
    document.setDocumentMargin(0);
    document.setDefaultFont(mainFont());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap); // one line, as long as the runs are
    option.setAlignment(mTextAlignment);
    document.setDefaultTextOption(option);
    document.setHtml(mText);
}

QSizeF LumoItemText::richTextSize() const
{
    QTextDocument document;
    layoutDocument(document);
    return document.size();
}

// The unrotated text box (padding included) placed at the item's position.
QRectF LumoItemText::textRect(QSizeF size) const
{
    const QPointF pos = position->pixelPosition();
    const QRectF box(0, 0, size.width() + mPadding.left() + mPadding.right(),
                     size.height() + mPadding.top() + mPadding.bottom());
    // With the box at the origin, the draw point is the offset the alignment asks for, e.g. a
    // centred 40 by 20 box gives (-20, -10).
    const QPointF topLeft = getTextDrawPoint(QPointF(0, 0), box, mPositionAlignment);
    return box.translated(pos + topLeft);
}

void LumoItemText::drawClipped(QCPPainter *painter, const QRect &area)
{
    // The layer's clip (one pixel up, as the library draws layerables) within the area.
    const QRect clip = clipRect().translated(0, -1) & area;
    if (!realVisibility() || clip.isEmpty())
        return;
    painter->save();
    painter->setClipRect(clip);
    applyDefaultAntialiasingHint(painter);
    draw(painter);
    painter->restore();
}

void LumoItemText::draw(QCPPainter *painter)
{
    if (!isRichText()) {
        QCPItemText::draw(painter);
        return;
    }
    QTextDocument document;
    layoutDocument(document);
    const QRectF box = textRect(document.size());
    const QPointF pos = position->pixelPosition();
    painter->save();
    // Rotation is about the item's position; the next translate moves the origin to the box's
    // top-left in the rotated frame.
    painter->translate(pos);
    if (!qFuzzyIsNull(mRotation))
        painter->rotate(mRotation);
    painter->translate(box.topLeft() - pos);
    const QRectF local(QPointF(0, 0), box.size());
    if (mainPen().style() != Qt::NoPen || mainBrush().style() != Qt::NoBrush) {
        painter->setPen(mainPen());
        painter->setBrush(mainBrush());
        painter->drawRect(local);
    }
    painter->translate(mPadding.left(), mPadding.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // The item's main colour is the default text colour; colours set in the markup take
    // precedence.
    context.palette.setColor(QPalette::Text, mainColor());
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QPointF LumoItemText::anchorPixelPosition(int anchorId) const
{
    if (!isRichText())
        return QCPItemText::anchorPixelPosition(anchorId);
    // Anchors come from the unrotated padded box of the measured text.
    const QRectF box = textRect(richTextSize());
    switch (anchorId) {
    case aiTopLeft: return box.topLeft();
    case aiTop: return QPointF(box.center().x(), box.top());
    case aiTopRight: return box.topRight();
    case aiRight: return QPointF(box.right(), box.center().y());
    case aiBottomRight: return box.bottomRight();
    case aiBottom: return QPointF(box.center().x(), box.bottom());
    case aiBottomLeft: return box.bottomLeft();
    case aiLeft: return QPointF(box.left(), box.center().y());
    }
    return QPointF();
}
