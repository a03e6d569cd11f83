// The fake speech engines, for every test program of this folder.
#include "tests/language/fakespeech/FakeSpeechPlugins.h"
