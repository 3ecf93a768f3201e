// The program's entry: keeps the arguments and runs the application.

#include "ZarvoShell/ApplicationMain.h"

int main(int argc, char** argv)
{
    return ZarvoShell::ApplicationMain(argc, argv);
}
