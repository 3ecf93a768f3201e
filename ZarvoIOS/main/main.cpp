// The program's entry. Until the application shell exists it checks its data set and says so.

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv)
{
    std::filesystem::path home = ".";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            home = argv[++i];
    }
    const std::filesystem::path dataRoot = home / "zarvo.app" / "IOS";
    if (!std::filesystem::is_directory(dataRoot)) {
        std::fprintf(stderr, "zarvo: no data set at %s\n", dataRoot.c_str());
        return 1;
    }
    std::printf("zarvo: data set found at %s\n", dataRoot.c_str());
    return 0;
}
