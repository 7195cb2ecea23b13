/*
 * Registers the handlers of the basic, market, plain and account modules on the one registry, in
 * that order.
 */
#include "simmodules.h"

#include "simaccountmodule.h"
#include "simbasichandlers.h"
#include "simmarkethandlers.h"
#include "simplainhandlers.h"

void simRegisterModules(SimHandlerRegistry& registry)
{
    SimBasicHandlers::registerAll(registry);
    SimMarketHandlers::registerAll(registry);
    SimPlainHandlers::registerAll(registry);
    SimAccountModule::registerAll(registry);
}
