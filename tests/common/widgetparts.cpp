#include "widgetparts.h"

#include <QApplication>
#include <QTextDocument>
#include <QWheelEvent>

QString plainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

void turnWheel(QWidget *widget, int delta, int notches)
{
    const QPoint at = widget->rect().center();
    for (int i = 0; i < notches; ++i) {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

QImage drawnAs(QWidget *control)
{
    QWidget *window = control->window();
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// Inside the outer rim (the corners and edges of a rounded control show what lies behind it),
// the spread between the lightest and darkest grey, and the share of coloured pixels in
// thousandths.
void measure(const QImage &image, int *spread, int *colour)
{
    const int rim = 3;
    int lightest = 0, darkest = 255, coloured = 0, inner = 0;
    for (int y = rim; y < image.height() - rim; ++y) {
        for (int x = rim; x < image.width() - rim; ++x) {
            const QRgb pixel = image.pixel(x, y);
            lightest = qMax(lightest, qGray(pixel));
            darkest = qMin(darkest, qGray(pixel));
            // Chroma: how far the pixel is from a grey.
            const int chroma = qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)))
                               - qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel)));
            coloured += chroma > 40 ? 1 : 0;
            ++inner;
        }
    }
    *spread = qMax(0, lightest - darkest);
    *colour = inner == 0 ? 0 : int(qint64(coloured) * 1000 / inner);
}

} // namespace

bool drawnGreyed(const QImage &off, const QImage &on)
{
    if (off.isNull() || on.isNull() || off.size() != on.size())
        return false;
    int offSpread = 0, offColour = 0, onSpread = 0, onColour = 0;
    measure(off, &offSpread, &offColour);
    measure(on, &onSpread, &onColour);
    return offColour <= 20 && offSpread * 10 <= onSpread * 7;
}
