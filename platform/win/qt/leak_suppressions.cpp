// What the leak checker of sanitizer builds leaves aside: libraries under Qt that keep
// their state for the life of the process and never free it (fontconfig's caches, which
// Qt's font database leads to, and libdbus's, which the xcb platform leads to).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
