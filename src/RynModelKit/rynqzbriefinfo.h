#pragma once

#include "rynmodelkit_global.h"
#include "rynqzbriefitem.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

// The directory of the collections one server lists, in the server's order. Lookups
// answer the last matching entry, or the empty text.
class RYNMODELKIT_EXPORT RynQzBriefInfo
{
public:
    RynQzBriefInfo();
    RynQzBriefInfo(const RynQzBriefInfo &other);
    RynQzBriefInfo &operator=(const RynQzBriefInfo &other) = default;
    ~RynQzBriefInfo();

    void read(const QJsonObject &json);

    QStringList getCodeList() const;
    QStringList getNameList() const;
    QStringList getIDList() const;
    QList<QPair<QString, QString>> getCodeNamePairList() const;
    QString getCodeFromCollectionID(QString id) const;
    QString getNameFromCollectionID(QString id) const;
    QString getCollectionIDFromCode(QString code) const;
    QString getCollectionIDFromName(QString name) const;

    QList<RynQzBriefItem> list;
};

Q_DECLARE_METATYPE(RynQzBriefInfo)
