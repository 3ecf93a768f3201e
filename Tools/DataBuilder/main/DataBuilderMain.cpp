// Builds the game's default data set into a bundle folder:
//   databuilder --bundle <folder>
// Each format has its own writer; this program only calls them in turn.

#include <cstdio>
#include <cstring>
#include <string>

#include "DataBuilder/DefaultDataSet.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: databuilder --bundle <folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    DataBuilder::BuildContext context;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bundle") == 0 && i + 1 < argc)
            context.bundle = argv[++i];
        else
            return Usage();
    }
    if (context.bundle.empty())
        return Usage();

    std::string error;
    if (!DataBuilder::WriteDefaultDataSet(context, &error)) {
        std::fprintf(stderr, "databuilder: %s\n", error.c_str());
        return 1;
    }
    std::printf("databuilder: default data set written to %s\n", context.bundle.c_str());
    return 0;
}
