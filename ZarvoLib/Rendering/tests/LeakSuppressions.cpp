// The leak checker's suppressions for this test program: the software GL driver keeps one block
// of its own (allocated and lost inside the driver while the world's sprite batches draw) that no
// code here can free. Only allocations the driver makes itself are passed over.

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}
