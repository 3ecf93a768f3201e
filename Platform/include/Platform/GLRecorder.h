#pragma once
// Test aid: while a recorder lives, every GL call goes through it and is written down as text,
// "Name(arg, arg, ...)" with enums and integers in decimal, floats as "%g", and pointers as "ptr",
// or as a number when below 0x10000 (a byte offset into a bound buffer; "0" when null). It forwards each call to the driver, or, when asked not to, to the null
// table (so state-cache tests need no context). One recorder at a time.

#include <string>
#include <vector>

namespace Platform {

struct GLFunctions;

class GLRecorder {
public:
    explicit GLRecorder(bool forwardToDriver = true);
    ~GLRecorder();
    GLRecorder(const GLRecorder&) = delete;
    GLRecorder& operator=(const GLRecorder&) = delete;

    const std::vector<std::string>& GetCalls() const { return mCalls; }
    // The number of calls of the named function ("Enable"), or of exactly this text
    // ("Enable(2884)") when the text holds an opening parenthesis.
    int Count(const std::string& nameOrCall) const;
    void Clear() { mCalls.clear(); }

    // Appends one call; used by the recording table.
    void Record(std::string call) { mCalls.push_back(std::move(call)); }
    static GLRecorder* GetActive();

private:
    std::vector<std::string> mCalls;
    const GLFunctions* mpPrevious;
};

} // namespace Platform
