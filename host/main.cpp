// wuxia-client: the desktop host. Plays the Java activity around the native core and runs it in
// real time against a login gateway (the bundled dev server by default); see --help.

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "ClientHost.h"
#include "HostOptions.h"

// The snapshot renderer's text layout has pango load fontconfig on a thread of pango's own. Those
// libraries are not built with the sanitizers: fontconfig keeps a few blocks LeakSanitizer cannot
// reach from any root, and ThreadSanitizer does not see how glib hands that thread's work over.
// What the sanitizers say about frames inside them is theirs, not ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
  return "race:libfontconfig.so\nrace:libpangoft2-1.0.so\nrace:libglib-2.0.so\n";
}
#endif

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  bool wantsHelp = false;
  if (!parseHostOptions(argc, argv, options, error, wantsHelp)) {
    std::fprintf(stderr, "wuxia-client: %s\n%s", error.c_str(), hostUsage());
    return ClientHost::kSetupFailed;
  }
  if (wantsHelp) {
    std::fputs(hostUsage(), stdout);
    return 0;
  }
  // Snapshots draw into buffers of several MiB. glibc raises its mmap threshold to the largest
  // block freed, so after the first picture such buffers come from the heap, which they leave
  // fragmented and which never shrinks: the resident set grew by the pictures, not the game. A
  // fixed threshold keeps large blocks on mmap, given back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // A server that goes away mid-write is the link's business, not a reason to die.
  std::signal(SIGPIPE, SIG_IGN);
  ClientHost host(options, stdout);
  return host.run();
}
