/*
 * Exports the model kit's classes when the library itself is built, and imports them otherwise.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(RYNMODELKIT_LIBRARY)
#define RYNMODELKIT_EXPORT Q_DECL_EXPORT
#else
#define RYNMODELKIT_EXPORT Q_DECL_IMPORT
#endif
