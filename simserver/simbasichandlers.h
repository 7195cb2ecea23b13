#pragma once

class SimHandlerRegistry;

// Paths that need no collection: "sync.html", "update.html", "market.html", "message.html",
// "market/check.html".
class SimBasicHandlers
{
public:
    static void registerAll(SimHandlerRegistry& registry);
};
