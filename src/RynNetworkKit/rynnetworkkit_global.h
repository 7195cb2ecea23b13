/*
 * Sets RYNNETWORKKIT_EXPORT to export symbols when RYNNETWORKKIT_LIBRARY is defined, and to import
 * them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(RYNNETWORKKIT_LIBRARY)
#define RYNNETWORKKIT_EXPORT Q_DECL_EXPORT
#else
#define RYNNETWORKKIT_EXPORT Q_DECL_IMPORT
#endif
