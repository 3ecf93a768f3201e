// The leak checker's suppressions for the test programs that draw the world on the software GL
// driver: the driver keeps blocks of its own (allocated and lost inside the driver while the
// world's sprite batches draw) that no code here can free. Only allocations the driver makes
// itself are passed over. A test program takes this file into its own sources
// (ZARVO_DRIVER_LEAK_SUPPRESSIONS), since the leak checker looks for the function in the program.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}
