// What the sanitizers are to overlook in the system's libraries.

// The graphics driver is unloaded with memory still allocated, after which its frames belong to no module.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\nleak:libdbus\n"; }
