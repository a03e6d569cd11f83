/*
 * Defines the Qt logging category lcCore under the name "thinkweave.core".
 */
#include "core/CoreLogging.h"

Q_LOGGING_CATEGORY(lcCore, "thinkweave.core")
