// What the libraries this program loads keep for the life of the process is not ours to report:
// the Java VM is never destroyed, and fontconfig and pango hold their font caches. Leaks with our
// code on the stack are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\n"
         "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n";
}

// The VM synchronises through its own primitives, and pango loads fontconfig on a thread of its
// own that hands over through glib's; ThreadSanitizer sees neither.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libjvm.so\nmutex:libjvm.so\ndeadlock:libjvm.so\nsignal:libjvm.so\ncalled_from_lib:libjvm.so\n"
         "race:libfontconfig.so\nrace:libglib-2.0.so\nrace:libpango-1.0.so\nrace:libpangoft2-1.0.so\n"
         "mutex:libfontconfig.so\nmutex:libglib-2.0.so\nmutex:libpangoft2-1.0.so\ncalled_from_lib:libfontconfig.so\n";
}
