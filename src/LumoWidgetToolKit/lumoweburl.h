#pragma once

#include "lumowidgettoolkit_global.h"

#include <QUrl>

// Whether an address from outside may be opened or fetched: a valid http or https
// address with a host.
LUMOWIDGETTOOLKIT_EXPORT bool lumoIsWebUrl(const QUrl &url);
