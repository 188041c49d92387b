// What the sanitizers are to overlook in the system's libraries.

// The graphics driver is unloaded with memory still allocated, after which its frames belong to no module.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\nleak:libdbus\n"; }

// The software graphics driver and the HTTP server library are built without the sanitizer, so it cannot see their
// own locking: their threads look as if they raced. Only what those libraries do themselves is overlooked; the
// backend's handlers, which they call, are still checked.
extern "C" const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\ncalled_from_lib:libcpp-httplib.so.0.11\n";
}
