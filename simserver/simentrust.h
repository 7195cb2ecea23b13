#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One order of an account. Prices and money in cents. `status` uses the entrust codes:
// 0 withdrawn, 1 fully dealt, 2 partly dealt, 3 not dealt yet.
class SimEntrust
{
public:
    int id = 0;
    QString itemNo;
    QString collectionID;
    QString code;
    QString name;
    int typeID = 1; // 1 buy, 2 sell
    qint64 price = 0;
    int count = 0;
    int alcount = 0;
    qint64 almoney = 0;
    qint64 poundage = 0;   // fee of the whole order at its price
    qint64 alpoundage = 0;
    qint64 frozen = 0;     // money still held back by a buy order
    QDateTime createTime;
    int status = 3;

    qint64 money() const { return price * count; }
    bool isOpen() const { return status == 2 || status == 3; }
    // The whole order as the query rows report it: the dealt part plus what the open rest
    // holds at the order's price, so that the whole less the dealt part is what is still
    // frozen, and a dealt or withdrawn order holds nothing.
    qint64 rowMoney() const;
    qint64 rowPoundage() const;

    QJsonObject toState() const;
    static SimEntrust fromState(const QJsonObject &json);
    // Rows of the entrust queries and of the revocable list; their JSON types differ.
    QJsonObject toEntrustRow() const;
    QJsonObject toRevokeRow() const;
};
