#include "simmodules.h"

#include "simbasichandlers.h"

void simRegisterModules(SimHandlerRegistry& registry)
{
    SimBasicHandlers::registerAll(registry);
}
