/*
 * Defines the logging category that filter rules address as thinkweave.mapview.
 */
#include "mapview/MapViewLogging.h"

Q_LOGGING_CATEGORY(lcMapView, "thinkweave.mapview")
