/*
 * Defines the logging category under which the table model's messages can be filtered.
 */
#include "tables/model/TableModelLogging.h"

Q_LOGGING_CATEGORY(lcTableModel, "thinkweave.tablemodel")
