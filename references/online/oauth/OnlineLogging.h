#pragma once

#include <QLoggingCategory>

// The online reference library and its account link. Nothing secret is ever written here:
// no token, secret, verifier or reply body, only what happened and field names.
Q_DECLARE_LOGGING_CATEGORY(lcOnline)
