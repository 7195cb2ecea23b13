#pragma once

#include "lumowidgettoolkit_global.h"

#include <QUrl>

// Opens a web page in the desktop browser. Addresses often come from the server, so only
// http and https pages with a host are opened; anything else is refused and logged.
// Returns whether the page was handed to the browser.
LUMOWIDGETTOOLKIT_EXPORT bool lumoOpenBrowser(const QUrl &url);
