// Built into every test program (not into the support library, whose unreferenced objects the
// linker would drop): the links the shell fills at launch are there before the first case, as in
// the application.
#include "app/ShellLinks.h"

namespace {
const bool kShellLinksInstalled = (ShellLinks::install(), true);
}  // namespace
