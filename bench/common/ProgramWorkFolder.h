#pragma once
// The work folder of a benchmark that runs the program: a fresh temporary folder and the data set
// the program reads, the default one written into the folder unless one already built is given.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DataBuilder/DefaultDataSet.h"

struct ProgramWorkFolder {
    std::filesystem::path mFolder;
    std::filesystem::path mDataSet;
};

// Makes the folder (named after the benchmark) and the data set; false, having said why on the
// standard error and left nothing behind, when it cannot.
inline bool MakeProgramWorkFolder(const char* benchmark, const std::string& bundle, ProgramWorkFolder* work)
{
    std::string folder =
        (std::filesystem::temp_directory_path() / ("zarvo-" + std::string(benchmark) + "-XXXXXX")).string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "bench_%s: cannot make a work folder\n", benchmark);
        return false;
    }
    work->mFolder = folder;
    work->mDataSet = bundle.empty() ? work->mFolder / "zarvo.app" : std::filesystem::absolute(bundle);
    std::string error;
    if (bundle.empty() && !DataBuilder::WriteDefaultDataSet({work->mDataSet}, &error)) {
        std::fprintf(stderr, "bench_%s: the default data set: %s\n", benchmark, error.c_str());
        std::filesystem::remove_all(work->mFolder);
        return false;
    }
    return true;
}
