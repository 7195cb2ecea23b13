#include "simmodules.h"

#include "simaccountmodule.h"
#include "simbasichandlers.h"

void simRegisterModules(SimHandlerRegistry& registry)
{
    SimBasicHandlers::registerAll(registry);
    SimAccountModule::registerAll(registry);
}
