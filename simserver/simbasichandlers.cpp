/*
 * Answers the paths that need no collection: the clock, the app version, the board list, three
 * fixed notices and the market hours. Each handler reads only the shared context and the request's
 * board. Each one wraps its object with SimReplies::ok, except the market check, which returns its
 * object bare.
 */
#include "simbasichandlers.h"

#include "simclock.h"
#include "simhandlerregistry.h"
#include "simreplies.h"
#include "simserveroptions.h"

#include <QJsonArray>

namespace {

QJsonObject sync(const SimRequest&, SimContext& context)
{
    QJsonObject reply;
    // Seconds of the simulated clock, not of the wall clock.
    reply.insert(QStringLiteral("t"), context.clock.nowSecs());
    return SimReplies::ok(reply);
}

QJsonObject update(const SimRequest&, SimContext& context)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("v"), context.options.appVersion);
    reply.insert(QStringLiteral("url"), context.options.packageUrl);
    return SimReplies::ok(reply);
}

QJsonObject boards(const SimRequest& request, SimContext& context)
{
    // Example: prefixes ["a","b"] and request board "c" give boards "c" and "b". A name falls back
    // to its prefix when boardNames is shorter than the prefix list.
    QStringList prefixes = context.options.boardPrefixes;
    // A client that reached us under a prefix of its own finds that prefix as the first board.
    if (!request.board.isEmpty() && !prefixes.contains(request.board) && !prefixes.isEmpty())
        prefixes[0] = request.board;
    QJsonArray list;
    for (int i = 0; i < prefixes.size(); ++i) {
        QJsonObject board;
        board.insert(QStringLiteral("name"), context.options.boardNames.value(i, prefixes.at(i)));
        board.insert(QStringLiteral("api"), context.hostPort() + QLatin1Char('/') + prefixes.at(i));
        list.append(board);
    }
    QJsonObject reply;
    reply.insert(QStringLiteral("list"), list);
    return SimReplies::ok(reply);
}

QJsonObject messages(const SimRequest& request, SimContext& context)
{
    const QStringList titles = {QStringLiteral("关于调整交易时间的公告"),
                                QStringLiteral("新品上市提示"),
                                QStringLiteral("交易风险提示书")};
    QJsonArray list;
    for (int i = 0; i < titles.size(); ++i) {
        QJsonObject notice;
        notice.insert(QStringLiteral("title"), titles.at(i));
        notice.insert(QStringLiteral("url"), context.baseUrl()
                                                 + (request.board.isEmpty() ? QString() : request.board + QLatin1Char('/'))
                                                 + QStringLiteral("notice/%1.html").arg(i + 1));
        list.append(notice);
    }
    QJsonObject reply;
    reply.insert(QStringLiteral("list"), list);
    return SimReplies::ok(reply);
}

QJsonObject marketCheck(const SimRequest&, SimContext& context)
{
    // status follows the full open check, while is_trade only asks whether today is a weekday, so
    // a weekday evening gives status 0 and is_trade 1.
    const bool tradingDay = SimClock::isTradingDay(context.clock.nowCst().date());
    QJsonObject reply;
    reply.insert(QStringLiteral("status"), context.clock.isMarketOpen() ? 1 : 0);
    if (!context.clock.isMarketOpen())
        reply.insert(QStringLiteral("msg"), QStringLiteral("当前休市"));
    reply.insert(QStringLiteral("poundage_rate"), context.options.feeRate);
    // These fixed session times match the hours SimClock::isTradingTime accepts.
    reply.insert(QStringLiteral("m_start"), QStringLiteral("09:30"));
    reply.insert(QStringLiteral("m_end"), QStringLiteral("11:30"));
    reply.insert(QStringLiteral("a_start"), QStringLiteral("13:00"));
    reply.insert(QStringLiteral("a_end"), QStringLiteral("15:00"));
    reply.insert(QStringLiteral("is_trade"), tradingDay ? 1 : 0);
    return reply;
}

} // namespace

void SimBasicHandlers::registerAll(SimHandlerRegistry& registry)
{
    registry.addJson(QStringLiteral("sync.html"), sync);
    registry.addJson(QStringLiteral("update.html"), update);
    registry.addJson(QStringLiteral("market.html"), boards);
    registry.addJson(QStringLiteral("message.html"), messages);
    registry.addJson(QStringLiteral("market/check.html"), marketCheck);
}
