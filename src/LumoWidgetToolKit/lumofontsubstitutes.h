#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>
#include <QStringList>

// The windows ask for Windows system fonts by name; here they get a Debian font that
// covers the same Chinese text. Programs call this before they build any window.
LUMOWIDGETTOOLKIT_EXPORT void lumoInstallFontSubstitutes();

// The families that are mapped, and the family they are mapped to.
LUMOWIDGETTOOLKIT_EXPORT QStringList lumoSubstitutedFamilies();
LUMOWIDGETTOOLKIT_EXPORT QString lumoSubstituteFamily();
