/*
 * Defines the logging category that the start-up code reports under.
 */
#include "app/startup/AppShellLogging.h"

Q_LOGGING_CATEGORY(lcAppShell, "thinkweave.appshell")
