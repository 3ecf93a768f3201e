/*
 * Turns GL calls into text such as "BindTexture(3553, 5)" by installing a function table that
 * reports each call to the active recorder and then passes it on. The constructor picks the
 * target, the driver's table or the null one, and the destructor puts the former table back. The
 * table's functions find the recorder and target through two file-level pointers.
 */
#include "Platform/GLRecorder.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "Platform/GLFunctions.h"

namespace Platform {
namespace {

GLRecorder* gpActive = nullptr;
const GLFunctions* gpTarget = nullptr;

template <class T>
void AppendArg(std::string& text, T value)
{
    if constexpr (std::is_pointer_v<T>) {
        // Small values are byte offsets into a bound buffer: they are shown as numbers.
        const uintptr_t address = reinterpret_cast<uintptr_t>(value);
        // An offset of 12 gives "12"; addresses from 0x10000 up all become "ptr", so the text
        // doesn't change with where memory was allocated.
        text += address == 0 ? "0" : address < 0x10000 ? std::to_string(address) : "ptr";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        text += buffer;
    } else {
        text += std::to_string(static_cast<long long>(value));
    }
}

struct CallFormatter {
    const char* mpName;

    template <class... A>
    std::string operator()(A... args) const
    {
        std::string text = mpName;
        text += '(';
        bool first = true;
        ((text += first ? "" : ", ", first = false, AppendArg(text, args)), ...);
        text += ')';
        return text;
    }
};

GLFunctions MakeRecordingTable()
{
    GLFunctions table{};
// The lambdas capture nothing, so they convert to plain function pointers. The parenthesised args
// serve twice: as the formatter's call operator and as the forwarded call.
#define ZARVO_GL_RECORD(ret, name, params, args)                                                             \
    table.name = [] params -> ret {                                                                          \
        if (gpActive)                                                                                        \
            gpActive->Record(CallFormatter{#name} args);                                                     \
        return gpTarget->name args;                                                                          \
    };
    ZARVO_GL_FUNCTIONS(ZARVO_GL_RECORD)
#undef ZARVO_GL_RECORD
    return table;
}

const GLFunctions& RecordingTable()
{
    static const GLFunctions sTable = MakeRecordingTable();
    return sTable;
}

} // namespace

GLRecorder::GLRecorder(bool forwardToDriver)
{
    // Both pointers are set before the table goes in, since its functions dereference gpTarget on
    // every call.
    gpTarget = forwardToDriver ? &RealGL() : &NullGL();
    gpActive = this;
    mpPrevious = InstallGL(&RecordingTable());
}

GLRecorder::~GLRecorder()
{
    InstallGL(mpPrevious);
    gpActive = nullptr;
}

int GLRecorder::Count(const std::string& nameOrCall) const
{
    const bool exact = nameOrCall.find('(') != std::string::npos;
    int count = 0;
    for (const std::string& call : mCalls) {
        // A bare name must be followed directly by the bracket: "Bind" doesn't count
        // "BindTexture(3553, 5)", while "BindTexture" does.
        if (exact ? call == nameOrCall
                  : call.compare(0, nameOrCall.size(), nameOrCall) == 0 && call.size() > nameOrCall.size() &&
                        call[nameOrCall.size()] == '(')
            ++count;
    }
    return count;
}

GLRecorder* GLRecorder::GetActive()
{
    return gpActive;
}

} // namespace Platform
