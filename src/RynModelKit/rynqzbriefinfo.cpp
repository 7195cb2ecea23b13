/*
 * Answers questions over the collection directory read from a JSON list: whole columns as lists in
 * the server's order, code/name pairs, and lookups from one field to another. Every lookup goes
 * through lastMatch, which scans the full list, so on duplicate keys the later entry wins and no
 * match gives an empty string.
 */
#include "rynqzbriefinfo.h"

#include "rynqzread.h"

namespace {

// The wanted field of the last entry whose key field equals the argument exactly.
QString lastMatch(const QList<RynQzBriefItem> &list, QString RynQzBriefItem::*keyField,
                  const QString &key, QString RynQzBriefItem::*wantedField)
{
    // With two entries of code A and ids 1 and 2, a search by code A returns 2, because the loop
    // never stops early.
    QString answer;
    for (const RynQzBriefItem &item : list) {
        if (item.*keyField == key)
            answer = item.*wantedField;
    }
    return answer;
}

QStringList fieldList(const QList<RynQzBriefItem> &list, QString RynQzBriefItem::*field)
{
    // Reserving once avoids regrowing; the result has exactly one value per entry, empty fields
    // included.
    QStringList values;
    values.reserve(list.size());
    for (const RynQzBriefItem &item : list)
        values.append(item.*field);
    return values;
}

} // namespace

RynQzBriefInfo::RynQzBriefInfo() = default;

RynQzBriefInfo::RynQzBriefInfo(const RynQzBriefInfo &other) = default;

RynQzBriefInfo::~RynQzBriefInfo() = default;

void RynQzBriefInfo::read(const QJsonObject &json)
{
    // Replaces the whole list, so nothing from a previous read survives.
    list = RynQzRead::records<RynQzBriefItem>(json, QStringLiteral("list"));
}

QStringList RynQzBriefInfo::getCodeList() const
{
    return fieldList(list, &RynQzBriefItem::code);
}

QStringList RynQzBriefInfo::getNameList() const
{
    return fieldList(list, &RynQzBriefItem::name);
}

QStringList RynQzBriefInfo::getIDList() const
{
    return fieldList(list, &RynQzBriefItem::collectionID);
}

QList<QPair<QString, QString>> RynQzBriefInfo::getCodeNamePairList() const
{
    QList<QPair<QString, QString>> pairs;
    for (const RynQzBriefItem &item : list)
        pairs.append(qMakePair(item.code, item.name));
    return pairs;
}

QString RynQzBriefInfo::getCodeFromCollectionID(QString id) const
{
    return lastMatch(list, &RynQzBriefItem::collectionID, id, &RynQzBriefItem::code);
}

QString RynQzBriefInfo::getNameFromCollectionID(QString id) const
{
    return lastMatch(list, &RynQzBriefItem::collectionID, id, &RynQzBriefItem::name);
}

QString RynQzBriefInfo::getCollectionIDFromCode(QString code) const
{
    return lastMatch(list, &RynQzBriefItem::code, code, &RynQzBriefItem::collectionID);
}

QString RynQzBriefInfo::getCollectionIDFromName(QString name) const
{
    return lastMatch(list, &RynQzBriefItem::name, name, &RynQzBriefItem::collectionID);
}
