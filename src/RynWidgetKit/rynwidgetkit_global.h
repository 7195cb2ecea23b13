/*
 * Marks the kit's classes exported while it builds, and imported by its users.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(RYNWIDGETKIT_LIBRARY)
#define RYNWIDGETKIT_EXPORT Q_DECL_EXPORT
#else
#define RYNWIDGETKIT_EXPORT Q_DECL_IMPORT
#endif
