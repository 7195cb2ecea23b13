#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>
#include <QStringList>

// The windows ask for Windows system fonts by name; here they get a Debian font that
// covers the same Chinese text. Programs call this before they build any window.
LUMOWIDGETTOOLKIT_EXPORT void lumoInstallFontSubstitutes();

// Installs the substitutes, then makes the application font the given family at 10 points,
// weight 57, upright: the font every program of the system starts with.
LUMOWIDGETTOOLKIT_EXPORT void lumoSetApplicationFont(const QString &family);

// The families that are mapped, and the family they are mapped to.
LUMOWIDGETTOOLKIT_EXPORT QStringList lumoSubstitutedFamilies();
LUMOWIDGETTOOLKIT_EXPORT QString lumoSubstituteFamily();
