// The program's entry: keeps the arguments and runs the application.

#include "Platform/Heap.h"
#include "ZarvoShell/ApplicationMain.h"

int main(int argc, char** argv)
{
    Platform::StartWithHeapSettings("/proc/self/exe", argv);
    return ZarvoShell::ApplicationMain(argc, argv);
}
