/*
 * Marks symbols as exported while building the library, imported otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(RYNCHARTKIT_LIBRARY)
#  define RYNCHARTKIT_EXPORT Q_DECL_EXPORT
#else
#  define RYNCHARTKIT_EXPORT Q_DECL_IMPORT
#endif
