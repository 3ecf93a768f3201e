#pragma once
// What the stage's two text files (paths and props) can hold, shared by their writers: the game
// reads them as ASCII lines split at single spaces, ending at the first empty line.

#include <initializer_list>
#include <string>
#include <string_view>

namespace DataBuilder {

// A name the files can carry as one field: non-empty printable ASCII without spaces.
bool IsStageFileName(std::string_view name);
// A finite number in the shortest decimal text (at most 3 decimals) the game reads back: no
// exponent, no trailing zeros ("12", "-3.5", "0.125").
bool FormatStageNumber(float value, std::string* text);
// Appends the numbers to the line as fields (each after a space unless the line is empty); false
// at the first one that is not finite.
bool AppendStageNumbers(std::initializer_list<float> values, std::string* line);

} // namespace DataBuilder
