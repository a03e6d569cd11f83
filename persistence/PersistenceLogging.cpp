/*
 * Defines the logging category under which persistence messages can be filtered.
 */
#include "persistence/PersistenceLogging.h"

Q_LOGGING_CATEGORY(lcPersistence, "thinkweave.persistence")
