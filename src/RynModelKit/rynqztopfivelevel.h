#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>

// One price level of the five-level quote. The server sends both values as strings.
class RYNMODELKIT_EXPORT RynQzTopFiveLevel
{
public:
    RynQzTopFiveLevel();
    RynQzTopFiveLevel(const RynQzTopFiveLevel &other);
    RynQzTopFiveLevel &operator=(const RynQzTopFiveLevel &other) = default;
    ~RynQzTopFiveLevel();

    void read(const QJsonObject &json);

    double price;
    int count;
};

Q_DECLARE_METATYPE(RynQzTopFiveLevel)
