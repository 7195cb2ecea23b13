/*
 * Wires the account book, the trade desk and the market callbacks together for the logged-in
 * request handlers. `loggedIn` turns the book's key states into refusal replies, `changed`
 * persists the book, and `ok`/`fail` build the status-carrying reply objects.
 */
#include "simaccountcontext.h"

#include <QDebug>

SimAccountContext::SimAccountContext(SimAccountBook &book, QuoteSource quotes,
                                     RateSource feeRate, Clock clock,
                                     SimTradeDesk::DealSink dealSink)
    : book(book)
    , desk(book, std::move(dealSink))
    , quote(std::move(quotes))
    , feeRate(std::move(feeRate))
    , now(std::move(clock))
{
}

SimAccount *SimAccountContext::loggedIn(const QString &pcKey, const QString &path,
                                        QJsonObject *refusal)
{
    SimAccount *account = nullptr;
    switch (book.check(pcKey, &account)) {
    case SimAccountBook::KeyState::Valid:
        return account;
    case SimAccountBook::KeyState::Superseded:
        *refusal = fail(QStringLiteral("您的账号已在别处登录，请重新登录"));
        // Only "cap.html" carries status 2; the same refusal on other paths keeps status 0.
        if (path == QLatin1String("cap.html"))
            refusal->insert("status", 2);
        return nullptr;
    case SimAccountBook::KeyState::Missing:
    case SimAccountBook::KeyState::Unknown:
        break;
    }
    *refusal = fail(QStringLiteral("请先登录"));
    return nullptr;
}

void SimAccountContext::changed()
{
    // A failed save is only logged and the request goes on; after a failed load every save fails,
    // so this warning repeats.
    if (!book.save())
        qWarning() << "simserver: cannot write the account state to" << book.dataFolder();
}

QJsonObject SimAccountContext::ok(QJsonObject reply)
{
    // Any "status" already in `reply` is overwritten with 1.
    reply.insert("status", 1);
    return reply;
}

QJsonObject SimAccountContext::fail(const QString &msg)
{
    return {{"status", 0}, {"msg", msg}};
}
