#pragma once

class SimHandlerRegistry;

// Plain GETs: bank pictures under "images/", the QR code picture "cgi-bin/qrcode.html?s=...",
// and the small pages the notices and the collection links point at.
class SimPlainHandlers
{
public:
    static void registerAll(SimHandlerRegistry& registry);
};
