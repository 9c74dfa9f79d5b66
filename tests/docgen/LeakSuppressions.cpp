// Fontconfig keeps its font cache until the process ends: not a leak of the
// manual writer's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
