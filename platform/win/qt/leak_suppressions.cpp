// What the leak checker of sanitizer builds leaves aside: fontconfig keeps its caches for
// the life of the process and frees them never, which Qt's font database leads to.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
