/*
 * Defines the Qt logging category that filter rules match by name.
 */
#include "widgets/WidgetsLogging.h"

Q_LOGGING_CATEGORY(lcWidgets, "thinkweave.widgets")
