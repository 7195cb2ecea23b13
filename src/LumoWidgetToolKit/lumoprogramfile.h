#pragma once

#include "lumowidgettoolkit_global.h"

#include <QString>

// The file name of one of our programs on this platform: "Brimla" gives "Brimla" here
// and "Brimla.exe" on Windows. Every start and every copy rule builds its paths with it.
LUMOWIDGETTOOLKIT_EXPORT QString lumoProgramFileName(const QString &program);

// Whether `path` is a plain file we may start: a link could point anywhere.
LUMOWIDGETTOOLKIT_EXPORT bool lumoIsProgramFile(const QString &path);
