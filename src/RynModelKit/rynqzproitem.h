/*
 * Declares a copyable, QVariant-storable value holding one collection's trading figures, filled by
 * read and rendered per index by getPropertyString.
 */
#pragma once

#include "rynmodelkit_global.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The day's trading properties of one collection for the quote panel.
class RYNMODELKIT_EXPORT RynQzProItem
{
public:
    RynQzProItem();
    RynQzProItem(const RynQzProItem &other);
    RynQzProItem &operator=(const RynQzProItem &other) = default;
    ~RynQzProItem();

    void read(const QJsonObject &json);
    // Indexes 0 to 9 pick a figure; zero-looking values and any other index give "--".
    QString getPropertyString(int index) const;

    QString collectionID;
    double amount;
    double avg;
    double entrustRate;
    double frist;
    double max;
    double min;
    double turnover;
    int qty;
    int outvol;
    int invol;

private:
    QString rawPropertyString(int index) const;
};

Q_DECLARE_METATYPE(RynQzProItem)
