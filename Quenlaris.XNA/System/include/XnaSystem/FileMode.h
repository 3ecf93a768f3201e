#pragma once
// How System::IO::FileStream opens its file.

namespace System {
namespace IO {

namespace FileMode {
enum EFileMode : int {
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6,
};
} // namespace FileMode

namespace FileAccess {
enum EFileAccess : int {
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};
} // namespace FileAccess

namespace SeekOrigin {
enum ESeekOrigin {
    Begin = 0,
    Current = 1,
    End = 2,
};
} // namespace SeekOrigin

} // namespace IO
} // namespace System
