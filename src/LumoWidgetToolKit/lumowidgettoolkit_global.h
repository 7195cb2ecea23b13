/*
 * Exports the toolkit's symbols when building it and imports them everywhere else.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(LUMOWIDGETTOOLKIT_LIBRARY)
#define LUMOWIDGETTOOLKIT_EXPORT Q_DECL_EXPORT
#else
#define LUMOWIDGETTOOLKIT_EXPORT Q_DECL_IMPORT
#endif
