#pragma once

class SimHandlerRegistry;

// The logged-in side of the stand-in (accounts, trading, queries, delivery, money) and the
// update server, added to the handler registry in one call.
class SimAccountModule
{
public:
    static void registerAll(SimHandlerRegistry &registry);
};
