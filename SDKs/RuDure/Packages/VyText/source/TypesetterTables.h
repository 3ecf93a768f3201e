#pragma once
// Character tables of the typesetter.

namespace Vy {
namespace Text {

// The character's mirror in right-to-left text, or the character itself.
char16_t MirrorChar(char16_t c);
// Scripts shaped by their own paths (their characters set the typesetter's complex-script flag).
bool IsComplexScript(int script);

} // namespace Text
} // namespace Vy
