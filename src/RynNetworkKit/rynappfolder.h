#pragma once

#include "rynnetworkkit_global.h"

#include <QString>

// The folder the programs read their key file, debug options and settings from: the
// program's folder, cut just after its first whole "/bin" component when it has one
// past the first character.
RYNNETWORKKIT_EXPORT QString rynApplicationFolder();

// The same rule on a given path, for callers and tests that have one.
RYNNETWORKKIT_EXPORT QString rynApplicationFolderOf(const QString &programFolder);
