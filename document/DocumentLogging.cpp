/*
 * Defines the logging category that filter rules address as "thinkweave.document".
 */
#include "document/DocumentLogging.h"

Q_LOGGING_CATEGORY(lcDocument, "thinkweave.document")
