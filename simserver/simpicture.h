#pragma once

#include <QByteArray>
#include <QString>

// Placeholder pictures served by plain GET: a bank badge and a QR-like code, as PNG bytes.
class SimPicture
{
public:
    static QByteArray bankPicture(const QString& name);
    static QByteArray codePicture(const QString& text);
};
