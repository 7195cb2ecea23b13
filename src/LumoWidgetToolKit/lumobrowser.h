#pragma once

#include "lumowidgettoolkit_global.h"

#include <QUrl>

class QWidget;

// Opens a web page in the desktop browser. Addresses often come from the server, so only
// http and https pages with a host are opened; anything else is refused and logged.
// Returns whether the page was handed to the browser.
LUMOWIDGETTOOLKIT_EXPORT bool lumoOpenBrowser(const QUrl &url);

// As lumoOpenBrowser, for a page the user asked for: when no browser takes a web page, a
// box over `parent` gives its address, to be opened by hand.
LUMOWIDGETTOOLKIT_EXPORT bool lumoOpenBrowserOrShowAddress(const QUrl &url, QWidget *parent);
