// SDL opens a D-Bus connection when a desktop session is around (as under
// Xvfb in CI) and keeps its buffers until the process ends; LeakSanitizer
// would report them as our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
