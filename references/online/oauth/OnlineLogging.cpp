/*
 * Defines lcOnline; logging rules address it by the name "thinkweave.online".
 */
#include "references/online/oauth/OnlineLogging.h"

Q_LOGGING_CATEGORY(lcOnline, "thinkweave.online")
