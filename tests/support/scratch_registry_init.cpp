// Linked into every test program that may touch the registry: before main, the process's roots are pointed at
// the test run's scratch keys, so that no test ever reads, changes or deletes the user's own settings.
#include "scratch_registry.h"

#include <cstdio>

namespace {

const bool inScratchRegistry = [] {
    if (UseScratchRegistry(ScratchRun::OwnIfUnnamed)) return true;
    std::fputs("The test run's scratch registry key could not be set up; nothing runs, so that no setting of "
               "the user's is touched.\n",
               stderr);
    ExitProcess(3);
}();

} // namespace
