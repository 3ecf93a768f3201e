#pragma once
// Runs the program's entry in this process with the given arguments (the program's name first).

#include <string>
#include <vector>

#include "ZarvoShell/ApplicationMain.h"

namespace ShellTest {

inline int RunApplicationMain(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "zarvo");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return ZarvoShell::ApplicationMain(static_cast<int>(arguments.size()), argv.data());
}

} // namespace ShellTest
