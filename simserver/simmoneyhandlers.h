#pragma once

#include "simaccountcall.h"
#include "simaccountcontext.h"

#include <QStringList>

// Money in and out of an account: the money page addresses, the bank card, the money-in
// code and the two transfers.
class SimMoneyHandlers
{
public:
    explicit SimMoneyHandlers(SimAccountContext &context);

    static QStringList paths();
    QJsonObject answer(const SimAccountCall &call);

    // The two pages that the money page addresses point at, served by this server.
    static QString moneyInPage() { return QStringLiteral("pay/page-in.html"); }
    static QString moneyOutPage() { return QStringLiteral("pay/page-out.html"); }
    static QByteArray pageHtml(bool moneyIn);

private:
    QJsonObject pages(const SimAccountCall &call);
    QJsonObject bankCard(SimAccount &account, const SimAccountCall &call);
    QJsonObject sendCode(SimAccount &account, const SimAccountCall &call);
    QJsonObject moneyIn(SimAccount &account, const SimAccountCall &call);
    QJsonObject moneyOut(SimAccount &account, const SimAccountCall &call);
    void record(SimAccount &account, int type, qint64 cents);

    SimAccountContext &context;
    int lastOrder = 0;
};
