#pragma once

#include <QtPlugin>

// Include in exactly one source of a test program: makes the fake speech engines available.
Q_IMPORT_PLUGIN(FakeSpeechPlugin)
Q_IMPORT_PLUGIN(BrokenFakeSpeechPlugin)
