/*
 * Defines one Qt logging category, whose messages can be filtered by its name.
 */
#include "references/model/RefModelLogging.h"

Q_LOGGING_CATEGORY(lcRefModel, "thinkweave.refmodel")
