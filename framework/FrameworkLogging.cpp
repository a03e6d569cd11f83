/*
 * Defines the logging category that framework code writes its warnings to.
 */
#include "framework/FrameworkLogging.h"

Q_LOGGING_CATEGORY(lcFramework, "thinkweave.framework")
