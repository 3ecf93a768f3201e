// The stacks kept of the heap calls last counted, one text for a failing check's message.
#pragma once

#include <string>

#include "FrameCounters/HeapCalls.h"

inline std::string SocialHeapCallStacks()
{
    std::string stacks;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        stacks.append(stack).append("\n");
    return stacks;
}
