#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The child widget `name` of `parent`; a missing one ends the test program, since every
// later step would only fail on a null pointer.
template <class T>
T *part(QWidget *parent, const QString &name)
{
    T *widget = parent->findChild<T *>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

// Rich text's words without the markup, as the user reads them.
QString plainText(const QString &richText);

// `notches` wheel turns of `delta` each over the middle of `widget` (a table's viewport, for
// one); positive deltas turn away from the user.
void turnWheel(QWidget *widget, int delta, int notches = 1);

// `control` as its window draws it now, effects included.
QImage drawnAs(QWidget *control);

// Whether `off` shows a control greyed next to `on`, the same control drawn while it was
// offered: no coloured pixel, and its light and dark parts closer together than when on.
bool drawnGreyed(const QImage &off, const QImage &on);
