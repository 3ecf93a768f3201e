// The software GL driver keeps some of its shader-variant and scene memory reachable only from
// its own JIT-compiled code and rasteriser state, which the leak checker does not scan; with the
// context alive until the process ends, these blocks are reported as leaks after a render test.
// They are the driver's, never this code's (every allocation of ours is outside the driver), so
// reports whose stack lies in the driver are suppressed for this test binary.
// The leak checker looks this hook up by name; it has no header to declare it.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}
