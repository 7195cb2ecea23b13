/*
 * Registers the account-side JSON handlers plus the raw update and money-page handlers. All
 * account handlers share one holder that starts empty. The first request to any of them builds a
 * single AccountState from that request's server context, which loads the account book and wires
 * every handler group to one SimAccountContext. After that, each request becomes a SimAccountCall
 * and goes to its group's answer(). The update and money-page handlers never touch the account
 * state.
 */
#include "simaccountmodule.h"

#include "simaccountcontext.h"
#include "simclock.h"
#include "simcontext.h"
#include "simdeliveryhandlers.h"
#include "simhandlerregistry.h"
#include "simmarketquotes.h"
#include "simmoneyhandlers.h"
#include "simqueryhandlers.h"
#include "simserveroptions.h"
#include "simsessionhandlers.h"
#include "simtradehandlers.h"
#include "simupdateservice.h"

#include <QDebug>
#include <memory>

namespace {

// The accounts of one server, made at its first request: only then are its data folder,
// clock and market known to the handlers.
class AccountState
{
public:
    // The lambdas capture the addresses of the server's market, options and clock, so the context
    // reads their current values on every call; those objects must outlive this state.
    explicit AccountState(SimContext &server)
        : book(server.options.dataFolder)
        , context(book,
                  [market = &server.market](const QString &id) {
                      return SimMarketQuotes::quote(*market, id);
                  },
                  [options = &server.options] { return options->feeRate; },
                  [clock = &server.clock] { return clock->nowCst(); },
                  [market = &server.market](const QString &id, qint64 price, int qty, int type) {
                      SimMarketQuotes::recordDeal(*market, id, price, qty, type);
                  })
        , sessions(context)
        , money(context)
        , trades(context)
        , queries(context)
        , deliveries(context)
    {
        QString error;
        // A failed load only logs a warning; the state is still built and the handlers still
        // answer.
        if (!book.load(&error))
            qWarning().noquote() << "simserver: accounts not loaded:" << error;
    }

    // Members are built in declaration order, and context is given book, so book must stay
    // declared before context, and context before the handler groups that take it.
    SimAccountBook book;
    SimAccountContext context;
    SimSessionHandlers sessions;
    SimMoneyHandlers money;
    SimTradeHandlers trades;
    SimQueryHandlers queries;
    SimDeliveryHandlers deliveries;
};

using StateHolder = std::shared_ptr<std::unique_ptr<AccountState>>;

// Builds the state on the first call only; later calls return that same state whatever server they
// pass. Because the slot sits behind a shared_ptr, every registered lambda sees the same one.
AccountState &stateOf(const StateHolder &holder, SimContext &server)
{
    if (!*holder)
        *holder = std::make_unique<AccountState>(server);
    return **holder;
}

// Copies the request's path, params and pcKey query value, all query items into plain, and the
// server's base URL, so handlers never see the request itself.
SimAccountCall callOf(const SimRequest &request, SimContext &server)
{
    SimAccountCall call;
    call.path = request.path;
    call.params = request.params;
    call.pcKey = request.queryValue(QStringLiteral("pcKey"));
    for (const auto &item : request.queryItems)
        call.plain.insert(item.first, item.second);
    call.serverBase = server.baseUrl();
    return call;
}

// For each path the group lists, registers a lambda holding the shared holder and a pointer to the
// group's member; the group is reached through that pointer only when a request arrives.
template<typename Handlers>
void addAll(SimHandlerRegistry &registry, const StateHolder &holder,
            Handlers AccountState::*member)
{
    for (const QString &path : Handlers::paths()) {
        registry.addJson(path, [holder, member](const SimRequest &request, SimContext &server) {
            AccountState &state = stateOf(holder, server);
            return (state.*member).answer(callOf(request, server));
        });
    }
}

void addUpdates(SimHandlerRegistry &registry)
{
    registry.addJson(QStringLiteral("update.html"), [](const SimRequest &, SimContext &server) {
        return SimUpdateService(server.options.dataFolder)
            .versionReply(server.baseUrl(), server.options.appVersion, server.options.packageUrl);
    });
    const auto fetch = [](const SimRequest &request, SimContext &server) {
        SimHttpReply reply;
        QString location;
        // Found serves the fetched body as a zip, Redirect answers 302 with the location, and both
        // NotMine and Missing fall through to 404.
        switch (SimUpdateService(server.options.dataFolder)
                    .fetch(request.path, server.baseUrl(), &reply.body, &location)) {
        case SimUpdateService::Outcome::Found:
            reply.contentType = "application/zip";
            return reply;
        case SimUpdateService::Outcome::Redirect:
            reply.status = 302;
            reply.contentType = "text/plain; charset=utf-8";
            reply.location = location.toUtf8();
            return reply;
        case SimUpdateService::Outcome::NotMine:
        case SimUpdateService::Outcome::Missing:
            break;
        }
        return SimHttpReply::notFound();
    };
    registry.addRaw(SimUpdateService::packagePrefix(), fetch);
}

void addMoneyPages(SimHandlerRegistry &registry)
{
    // Registers the money-in page and the money-out page; each lambda captures its own flag by
    // value, so it renders only its own page.
    for (bool moneyIn : {true, false}) {
        registry.addRaw(moneyIn ? SimMoneyHandlers::moneyInPage() : SimMoneyHandlers::moneyOutPage(),
                        [moneyIn](const SimRequest &, SimContext &) {
                            SimHttpReply reply;
                            reply.contentType = "text/html; charset=utf-8";
                            reply.body = SimMoneyHandlers::pageHtml(moneyIn);
                            return reply;
                        });
    }
}

} // namespace

void SimAccountModule::registerAll(SimHandlerRegistry &registry)
{
    // One holder for all five groups, so every account path works on the same book and context.
    const auto holder = std::make_shared<std::unique_ptr<AccountState>>();
    addAll(registry, holder, &AccountState::sessions);
    addAll(registry, holder, &AccountState::money);
    addAll(registry, holder, &AccountState::trades);
    addAll(registry, holder, &AccountState::queries);
    addAll(registry, holder, &AccountState::deliveries);
    addUpdates(registry);
    addMoneyPages(registry);
}
