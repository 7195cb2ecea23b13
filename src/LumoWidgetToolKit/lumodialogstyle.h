#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>

// The message box takes its title-strip and OK-button style sheets from the platform
// configuration, which lives in a library linked above this one. That library installs
// the two providers when it loads, so the toolkit never links it.
namespace LumoDialogStyle {

using Provider = QString (*)();

LUMOWIDGETTOOLKIT_EXPORT void installProviders(Provider titleStyle, Provider buttonStyle);

// Empty while no provider is installed.
LUMOWIDGETTOOLKIT_EXPORT QString titleStyle();
LUMOWIDGETTOOLKIT_EXPORT QString buttonStyle();

} // namespace LumoDialogStyle
