// LeakSanitizer stops the process to scan it at exit; with SDL's video
// driver threads still parked in the X and GL libraries its tracer crashes
// (signal 11) after every test has passed. The window tests therefore run
// under AddressSanitizer without the exit-time leak scan; every other test
// program keeps it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() { return 1; }
#endif
