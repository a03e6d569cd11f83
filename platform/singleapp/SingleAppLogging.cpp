/*
 * Defines the logging category that the single-instance code reports its warnings under.
 */
#include "platform/singleapp/SingleAppLogging.h"

Q_LOGGING_CATEGORY(lcSingleApp, "thinkweave.singleapp")
