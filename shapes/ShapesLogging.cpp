/*
 * Defines the lcShapes logging category, which logging rules address as thinkweave.shapes.
 */
#include "shapes/ShapesLogging.h"

Q_LOGGING_CATEGORY(lcShapes, "thinkweave.shapes")
