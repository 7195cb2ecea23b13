#pragma once

#include <QMetaType>
#include <QString>

// One collection open for subscription. The cache sets every field when it stores an
// item; the zeros only keep a default item from carrying garbage.
struct RYNQZOpenApplyItem
{
    QString name;
    QString code;
    float price = 0;
    int count = 0;
    QString collectionID;
    QString startTime;
};

Q_DECLARE_METATYPE(RYNQZOpenApplyItem)
