#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>

// The box every program of the update chain shows when a step of an update fails: OK only,
// no parent, run modally. The caller ends its program after it.
LUMOWIDGETTOOLKIT_EXPORT QString lumoUpdateFailureText();
LUMOWIDGETTOOLKIT_EXPORT void lumoShowUpdateFailureBox();
