/*
 * Defines the engine's log category, which by default passes warnings and worse.
 */
#include "engine/core/EngineLogging.h"

Q_LOGGING_CATEGORY(lcEngine, "poker.engine", QtWarningMsg)
