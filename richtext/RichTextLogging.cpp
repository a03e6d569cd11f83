/*
 * Defines the category under which rich-text warnings are logged and filtered.
 */
#include "richtext/RichTextLogging.h"

Q_LOGGING_CATEGORY(lcRichText, "thinkweave.richtext")
