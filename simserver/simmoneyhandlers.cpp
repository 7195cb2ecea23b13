/*
 * Serves an account's money paths once the context confirms the login: the money page addresses,
 * the bound bank card and the two transfers. Money in needs a code that sendCode issues and logs
 * under a key built from the phone and a generated order id. The client must call send first, then
 * pass that order id and the code to trade. Money out needs only enough available money. Each
 * transfer changes account.money in cents, appends a money flow and reports the change to the
 * context.
 */
#include "simmoneyhandlers.h"

#include "simcents.h"

#include <QDebug>

SimMoneyHandlers::SimMoneyHandlers(SimAccountContext &context)
    : context(context)
{
}

QStringList SimMoneyHandlers::paths()
{
    return {"pay/hx.html", "pay/qrcode.html", "pay/send.html", "pay/trade.html",
            "pay/cash-deal.html"};
}

QJsonObject SimMoneyHandlers::answer(const SimAccountCall &call)
{
    QJsonObject refusal;
    SimAccount *account = context.loggedIn(call.pcKey, call.path, &refusal);
    if (!account)
        return refusal;
    if (call.path == QLatin1String("pay/hx.html"))
        return pages(call);
    if (call.path == QLatin1String("pay/qrcode.html"))
        return bankCard(*account, call);
    // Every path past this point needs a bound card; the page addresses and the card query are
    // answered without one.
    if (account->card.isEmpty())
        return SimAccountContext::fail(QStringLiteral("尚未绑定银行卡"));
    if (call.path == QLatin1String("pay/send.html"))
        return sendCode(*account, call);
    if (call.path == QLatin1String("pay/trade.html"))
        return moneyIn(*account, call);
    // Any remaining path is the money out; among the listed paths that is pay/cash-deal.html.
    return moneyOut(*account, call);
}

QJsonObject SimMoneyHandlers::pages(const SimAccountCall &call)
{
    return SimAccountContext::ok({{"pay_url", call.serverBase + moneyInPage()},
                                  {"cash_url", call.serverBase + moneyOutPage()}});
}

QJsonObject SimMoneyHandlers::bankCard(SimAccount &account, const SimAccountCall &call)
{
    // Without a card the reply is not a failure message but status 0 with an opening code text
    // built from the account number.
    if (account.card.isEmpty())
        return {{"status", 0}, {"qrcode", QStringLiteral("open-%1").arg(account.accountNo)}};
    return SimAccountContext::ok({{"host", call.serverBase + "images/"},
                                  {"bankImg", account.bankImg}, {"postfix", "jpg"},
                                  {"card", account.card}});
}

QJsonObject SimMoneyHandlers::sendCode(SimAccount &account, const SimAccountCall &call)
{
    if (call.params.value("tel").toString() != account.tel)
        return SimAccountContext::fail(QStringLiteral("手机号与账户不符"));
    const QDateTime now = context.now();
    // The order id is "P", the time to the second and a per-instance counter padded to four
    // digits, so two sends in one second still differ; the fifth send ends in "0005".
    const QString orderId = QStringLiteral("P%1%2").arg(now.toString("yyyyMMddhhmmss"))
                                .arg(++lastOrder, 4, 10, QLatin1Char('0'));
    const QString code = context.book.codes().issue("pay:" + account.tel + ':' + orderId, 6);
    qInfo().noquote() << QStringLiteral("simserver: money-in code for %1, order %2: %3")
                             .arg(account.tel, orderId, code);
    return SimAccountContext::ok({{"orderDate", now.toString("yyyyMMdd")}, {"orderId", orderId}});
}

QJsonObject SimMoneyHandlers::moneyIn(SimAccount &account, const SimAccountCall &call)
{
    qint64 cents = 0;
    // The amount must arrive as a JSON string that SimCents::parse reads into positive cents; a
    // JSON number, or a text worth zero, is refused.
    if (!call.params.value("money").isString() || !SimCents::parse(call.params.value("money"), &cents)
        || cents <= 0)
        return SimAccountContext::fail(QStringLiteral("请输入正确金额"));
    // The key equals sendCode's only when the client sends back the order id that send returned.
    const QString key = "pay:" + account.tel + ':' + call.params.value("orderId").toString();
    if (!context.book.codes().take(key, call.params.value("smsCode").toString()))
        return SimAccountContext::fail(QStringLiteral("验证码错误或已过期"));
    account.money += cents;
    record(account, 1, cents);
    return SimAccountContext::ok();
}

QJsonObject SimMoneyHandlers::moneyOut(SimAccount &account, const SimAccountCall &call)
{
    qint64 cents = 0;
    if (!call.params.value("money").isString() || !SimCents::parse(call.params.value("money"), &cents)
        || cents <= 0)
        return SimAccountContext::fail(QStringLiteral("请输入正确金额"));
    // Only available money counts; frozen money cannot be taken out.
    if (cents > account.money)
        return SimAccountContext::fail(QStringLiteral("可用资金不足"));
    account.money -= cents;
    record(account, 2, cents);
    return SimAccountContext::ok();
}

void SimMoneyHandlers::record(SimAccount &account, int type, qint64 cents)
{
    SimMoneyFlow flow;
    flow.type = type;
    flow.money = cents;
    flow.tradeDate = context.now();
    account.flows.append(flow);
    context.changed();
}

QByteArray SimMoneyHandlers::pageHtml(bool moneyIn)
{
    const QString title = moneyIn ? QStringLiteral("入金") : QStringLiteral("出金");
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "</head><body><h1>%1</h1><p>本地模拟服务器：请在交易客户端的出入金窗口中办理%1。</p>"
                          "</body></html>")
        .arg(title)
        .toUtf8();
}
