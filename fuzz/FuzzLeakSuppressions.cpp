// Fontconfig keeps caches it never frees; they are no fault of the code under test.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
