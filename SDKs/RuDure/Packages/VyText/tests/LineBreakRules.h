#pragma once
// An independent statement of the line-breaking rules, one rule after the other as the Unicode
// line-breaking algorithm writes them (not a pair table), in two editions: the rules of Unicode
// 15.0 with the numeric tailoring its test file uses, and the older rules the engine's pair table
// follows (Unicode 4.1). The conformance tests check the 15.0 edition against the 15.0 test file,
// then keep the test cases that the older edition breaks exactly as 15.0 does.

#include <cstdint>
#include <string>
#include <vector>

namespace VyTextTest {

// Line-break classes after the resolution of AI, SG, XX, SA and CJ.
enum class Lb : uint8_t {
    BK,
    CR,
    LF,
    NL,
    SP,
    ZW,
    ZWJ,
    CM,
    WJ,
    GL,
    BA,
    HY,
    BB,
    B2,
    NS,
    EX,
    SY,
    IS,
    PR,
    PO,
    NU,
    AL,
    HL,
    ID,
    IN,
    OP,
    CL,
    CP,
    QU,
    CB,
    JL,
    JV,
    JT,
    H2,
    H3,
    RI,
    EB,
    EM,
    Count
};

const char* LbName(Lb c);

// The class named in LineBreak.txt, resolved as the 15.0 test file resolves it: AI, SG and XX
// as AL, SA as CM for marks (nonspacing or spacing) and AL otherwise, CJ as NS.
Lb ResolveLineBreakClass(const std::string& name, const std::string& generalCategory);

enum class LineRules {
    Unicode15, // as LineBreakTest.txt of Unicode 15.0 applies them
    Unicode41, // the rules the engine's pair table was derived from
};

// One character as the rules see it: its class and, for OP and CP, whether its East Asian width
// is F, W or H (the 15.0 rule against breaks between letters and brackets skips those).
struct LbChar {
    Lb cls;
    bool wide = false;
};

// The classes of 15.0 as the older rules know them: Hebrew letters were AL, closing parentheses
// CL and the zero-width joiner a combining mark. Emoji bases and modifiers and regional
// indicators have no older class.
Lb AsUnicode41(Lb c);
bool KnownToUnicode41(Lb c);

// The break opportunities of a text: each position after position 0 before which a line may
// break, the end of the text included.
std::vector<uint32_t> ReferenceLineBreaks(const std::vector<LbChar>& text, LineRules rules);

} // namespace VyTextTest
