#pragma once
// An interpreter's global state and two zones held in plain vectors, for running small programs
// in the interpreter's tests and its fuzz target: a stack of 64 entries, 16 storage slots, 8
// control values, 8 functions, 2 instruction definitions, 4 twilight points and a glyph zone of
// one contour over the given points plus the four phantom points.

#include <cstdint>
#include <vector>

#include "Fontara/T2K.h"
#include "Fontara/TTInterpreter.h"

namespace FontaraTest {

struct TTMachine {
    static constexpr int kTwilight = 4;

    std::vector<int32_t> stack = std::vector<int32_t>(64);
    std::vector<int32_t> store = std::vector<int32_t>(16);
    std::vector<int32_t> cvt = std::vector<int32_t>(8);
    std::vector<Fontara::fnt_funcDef> funcs = std::vector<Fontara::fnt_funcDef>(8);
    std::vector<Fontara::fnt_funcDef> idefs = std::vector<Fontara::fnt_funcDef>(2);
    Fontara::fnt_GlobalGS gs{};
    // Twilight and glyph arrays.
    std::vector<int32_t> tx, ty, tox, toy, gx, gy, gox, goy;
    std::vector<int16_t> toox, tooy, goox, gooy;
    std::vector<uint8_t> ton, tf, gon, gf;
    int16_t tsp = 0, tep = 0, gsp = 0, gep = 0;
    Fontara::fnt_ElementType twilight{};
    Fontara::fnt_ElementType glyph{};

    // Glyph points in font units (x, y); at ppem 16 and 1000 units per em one unit is 1.024/64
    // pixel, and the scaled coordinates start as the points' scaled positions.
    explicit TTMachine(const std::vector<std::pair<int, int>>& points = {{0, 0}, {1000, 0}}, int ppem = 16,
                       int upem = 1000)
    {
        for (auto& f : funcs)
            f.program = Fontara::kProgramNone;
        gs.stackBase = stack.data();
        gs.stackMax = static_cast<int32_t>(stack.size());
        gs.store = store.data();
        gs.storeMax = static_cast<int32_t>(store.size());
        gs.controlValueTable = cvt.data();
        gs.cvtCount = static_cast<int32_t>(cvt.size());
        gs.funcDef = funcs.data();
        gs.funcDefMax = static_cast<int32_t>(funcs.size());
        gs.instrDef = idefs.data();
        gs.instrDefMax = static_cast<int32_t>(idefs.size());
        gs.xStretch = gs.yStretch = 0x10000;
        gs.squareScale = 1;
        SetPpem(ppem, upem);
        Fontara::fnt_ParameterBlock& pb = gs.defaultParBlock;
        pb.wTCI = 68;
        pb.scanControl = 0x307C0;
        pb.minimumDistance = 64;
        pb.roundState = Fontara::kRoundGrid;
        pb.deltaBase = 9;
        pb.deltaShift = 3;
        pb.angleWeight = 128;
        pb.autoFlip = 1;
        gs.localParBlock = pb;
        auto zone = [](Fontara::fnt_ElementType& z, int n, std::vector<int32_t>& x, std::vector<int32_t>& y,
                       std::vector<int32_t>& ox, std::vector<int32_t>& oy, std::vector<int16_t>& oox,
                       std::vector<int16_t>& ooy, std::vector<uint8_t>& on, std::vector<uint8_t>& f) {
            for (auto* v : {&x, &y, &ox, &oy})
                v->assign(static_cast<size_t>(n), 0);
            oox.assign(static_cast<size_t>(n), 0);
            ooy.assign(static_cast<size_t>(n), 0);
            on.assign(static_cast<size_t>(n), 1);
            f.assign(static_cast<size_t>(n), 0);
            z.x = x.data();
            z.y = y.data();
            z.ox = ox.data();
            z.oy = oy.data();
            z.oox = oox.data();
            z.ooy = ooy.data();
            z.onCurve = on.data();
            z.f = f.data();
            z.pointCount = n;
        };
        zone(twilight, kTwilight, tx, ty, tox, toy, toox, tooy, ton, tf);
        twilight.contourCount = 1;
        twilight.sp = &tsp;
        twilight.ep = &tep;
        const int n = static_cast<int>(points.size());
        zone(glyph, n + Fontara::kPhantomPoints, gx, gy, gox, goy, goox, gooy, gon, gf);
        glyph.contourCount = n > 0 ? 1 : 0;
        gsp = 0;
        gep = static_cast<int16_t>(n - 1);
        glyph.sp = &gsp;
        glyph.ep = &gep;
        for (int i = 0; i < n; ++i) {
            goox[static_cast<size_t>(i)] = static_cast<int16_t>(points[static_cast<size_t>(i)].first);
            gooy[static_cast<size_t>(i)] = static_cast<int16_t>(points[static_cast<size_t>(i)].second);
            gx[static_cast<size_t>(i)] = gox[static_cast<size_t>(i)] =
                Fontara::fnt_ScaleFUnits(&gs, goox[static_cast<size_t>(i)]);
            gy[static_cast<size_t>(i)] = goy[static_cast<size_t>(i)] =
                Fontara::fnt_ScaleFUnits(&gs, gooy[static_cast<size_t>(i)]);
        }
    }

    void SetPpem(int ppem, int upem = 1000)
    {
        gs.pixelsPerEm = static_cast<int16_t>(ppem);
        gs.fpem = ppem << 16;
        gs.pointSize = ppem;
        Fontara::setT2KScaleFactors(ppem, upem, &gs.scale);
    }

    // Runs code as a glyph program (or, with init, as the pre-program over the twilight zone).
    int Run(const std::vector<uint8_t>& code, Fontara::fnt_ProgramId program = Fontara::kProgramGlyph)
    {
        gs.init = program != Fontara::kProgramGlyph;
        gs.fontProgramRunning = program == Fontara::kProgramFont;
        return Fontara::fnt_Execute(&twilight, &glyph, program, code.data(),
                                    static_cast<int32_t>(code.size()), &gs);
    }
};

} // namespace FontaraTest
