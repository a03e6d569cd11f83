/*
 * Defines the logging category under which editor messages are filtered.
 */
#include "editors/EditorsLogging.h"

Q_LOGGING_CATEGORY(lcEditors, "thinkweave.editors")
