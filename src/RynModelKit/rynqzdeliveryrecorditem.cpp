/*
 * Reads one delivery request from JSON and gives its cells for a table whose titles come from
 * headerList. The display order differs from the field order: quantity sits after status, and
 * takeID is shown in column 9. Only status is numeric; quantity is kept and shown as text.
 */
#include "rynqzdeliveryrecorditem.h"

#include "rynqzidtext.h"
#include "rynqzread.h"

RynQzDeliveryRecordItem::RynQzDeliveryRecordItem() = default;

void RynQzDeliveryRecordItem::read(const QJsonObject &json)
{
    collectionID = RynQzRead::textNumberAllowed(json, QStringLiteral("collectionID"));
    // order and takeID go through RynQzIdText rather than plain text reading.
    order = RynQzIdText::read(json, QStringLiteral("order"));
    code = RynQzRead::text(json, QStringLiteral("code"));
    name = RynQzRead::text(json, QStringLiteral("name"));
    qyt = RynQzRead::textNumberAllowed(json, QStringLiteral("qyt"));
    status = RynQzRead::integerStringAllowed(json, QStringLiteral("status"));
    to = RynQzRead::text(json, QStringLiteral("to"));
    phone = RynQzRead::text(json, QStringLiteral("phone"));
    tradeDate = RynQzRead::text(json, QStringLiteral("tradeDate"));
    express = RynQzRead::text(json, QStringLiteral("express"));
    no = RynQzRead::text(json, QStringLiteral("no"));
    takeID = RynQzIdText::read(json, QStringLiteral("takeID"));
    url = RynQzRead::text(json, QStringLiteral("url"));
}

QStringList RynQzDeliveryRecordItem::headerList()
{
    return {QStringLiteral("id"), QStringLiteral("提货单号"), QStringLiteral("藏品代码"),
            QStringLiteral("藏品名称"), QStringLiteral("状态"), QStringLiteral("提货数量"),
            QStringLiteral("提货时间"), QStringLiteral("收货人"), QStringLiteral("联系电话"),
            QStringLiteral("内部编号"), QStringLiteral("网址"), QStringLiteral("快递公司"),
            QStringLiteral("快递单号"), QStringLiteral("操作"), QString()};
}

static QString statusText(int status)
{
    // Status 0 is rejected, 1 succeeded, 2 awaiting review and 3 cancelled; any other value gives
    // an empty cell.
    switch (status) {
    case 0: return QStringLiteral("拒绝");
    case 1: return QStringLiteral("成功");
    case 2: return QStringLiteral("待审核");
    case 3: return QStringLiteral("已取消");
    default: return QString();
    }
}

QString RynQzDeliveryRecordItem::displayData(int column) const
{
    // Column 13, the last titled column, and any column beyond it return empty text from this
    // item.
    switch (column) {
    case 0: return collectionID;
    case 1: return order;
    case 2: return code;
    case 3: return name;
    case 4: return statusText(status);
    case 5: return qyt;
    case 6: return tradeDate;
    case 7: return to;
    case 8: return phone;
    case 9: return takeID;
    case 10: return url;
    case 11: return express;
    case 12: return no;
    default: return QString();
    }
}
