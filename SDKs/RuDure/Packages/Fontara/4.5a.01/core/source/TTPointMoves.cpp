// The instructions that set the projection, freedom and dual vectors and move, measure,
// interpolate and shift points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "TTRun.h"

namespace Fontara {

namespace {

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Diff(int32_t a, int32_t b)
{
    return Clamp32(int64_t(a) - b);
}

// The unit vector along (dx, dy) in 2.14; a zero vector stays zero.
void UnitVectorUnturned(int64_t dx, int64_t dy, ShortFrac2Dot14* outX, ShortFrac2Dot14* outY)
{
    // 26.6 to 16.16, scaled down together while too large for 32 bits.
    dx *= 1024;
    dy *= 1024;
    while (std::llabs(dx) > 0x3FFFFFFF || std::llabs(dy) > 0x3FFFFFFF) {
        dx /= 2;
        dy /= 2;
    }
    const int32_t length = util_EuclidianDistance(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
    int32_t x = 0;
    int32_t y = 0;
    if (length != 0) {
        x = std::clamp((util_FixDiv(static_cast<int32_t>(dx), length) + 1) >> 2, -0x4000, 0x4000);
        y = std::clamp((util_FixDiv(static_cast<int32_t>(dy), length) + 1) >> 2, -0x4000, 0x4000);
    }
    *outX = static_cast<ShortFrac2Dot14>(x);
    *outY = static_cast<ShortFrac2Dot14>(y);
}

} // namespace

// The unit vector along (dx, dy) in 2.14, turned a quarter turn to (-y, x) when turn is set.
void TTRun::UnitVector(int64_t dx, int64_t dy, bool turn, ShortFrac2Dot14* outX, ShortFrac2Dot14* outY)
{
    // A line's vector is often asked for twice in a row (a dual projection vector along a line
    // whose points have not moved, the same line set up again): the last one is kept, a function
    // of (dx, dy) alone, so the square root and divisions are not worked out again.
    if (!lastUnit.known || lastUnit.dx != dx || lastUnit.dy != dy) {
        lastUnit.known = true;
        lastUnit.dx = dx;
        lastUnit.dy = dy;
        UnitVectorUnturned(dx, dy, &lastUnit.x, &lastUnit.y);
    }
    const int32_t x = lastUnit.x;
    const int32_t y = lastUnit.y;
    *outX = static_cast<ShortFrac2Dot14>(turn ? -y : x);
    *outY = static_cast<ShortFrac2Dot14>(turn ? x : y);
}

Fix26Dot6 TTRun::Project(Fix26Dot6 dx, Fix26Dot6 dy) const
{
    if (axis == 0)
        return dx;
    if (axis == 1)
        return dy;
    return Clamp32(int64_t(util_ShortFracMul(dx, projX)) + util_ShortFracMul(dy, projY));
}

Fix26Dot6 TTRun::DualProject(Fix26Dot6 dx, Fix26Dot6 dy) const
{
    if (axis == 0)
        return dx;
    if (axis == 1)
        return dy;
    return Clamp32(int64_t(util_ShortFracMul(dx, dualX)) + util_ShortFracMul(dy, dualY));
}

void TTRun::FreedomShare(Fix26Dot6 d, Fix26Dot6* dx, Fix26Dot6* dy) const
{
    if (axis >= 0) {
        *dx = axis == 0 ? d : 0;
        *dy = axis == 1 ? d : 0;
    } else if (pfProj == 0x4000) {
        *dx = util_ShortFracMul(d, freeX);
        *dy = util_ShortFracMul(d, freeY);
    } else {
        *dx = Clamp32((int64_t(util_FixMul(d, util_FixDiv(freeX * 16, pfProj))) + 4) >> 4);
        *dy = Clamp32((int64_t(util_FixMul(d, util_FixDiv(freeY * 16, pfProj))) + 4) >> 4);
    }
}

void TTRun::Shift(fnt_ElementType* e, int32_t p, Fix26Dot6 dx, Fix26Dot6 dy) const
{
    const bool touchX = axis >= 0 ? axis == 0 : freeX != 0;
    const bool touchY = axis >= 0 ? axis == 1 : freeY != 0;
    if (touchX) {
        e->x[p] = Clamp32(int64_t(e->x[p]) + dx);
        e->f[p] |= kTouchedX;
    }
    if (touchY) {
        e->y[p] = Clamp32(int64_t(e->y[p]) + dy);
        e->f[p] |= kTouchedY;
    }
}

void TTRun::Move(fnt_ElementType* e, int32_t p, Fix26Dot6 d) const
{
    Fix26Dot6 dx;
    Fix26Dot6 dy;
    FreedomShare(d, &dx, &dy);
    Shift(e, p, dx, dy);
}

void TTRun::ComputeDot()
{
    const int32_t dot = ((projX * freeX + 8192) >> 14) + ((projY * freeY + 8192) >> 14);
    pfProj = std::abs(dot) <= 1023 ? (dot < 0 ? -0x4000 : 0x4000) : dot;
    axis = -1;
}

Fix26Dot6 TTRun::RoundValue(Fix26Dot6 v) const
{
    return fnt_RoundValue(&gs->localParBlock, v);
}

// Each family of point-moving and vector instructions has a function of its own, called straight
// from the dispatch, so that an instruction pays only for the set-up (saved registers, locals) of
// its own family and not for that of the largest.

void TTRun::SetVectorsToAxis(uint8_t op)
{
    if (op <= TTOP_SVTCA_X) {
        const int a = op == TTOP_SVTCA_X ? 0 : 1;
        projX = freeX = dualX = a == 0 ? 0x4000 : 0;
        projY = freeY = dualY = a == 1 ? 0x4000 : 0;
        pfProj = 0x4000;
        axis = static_cast<int8_t>(a);
        return;
    }
    const bool x = op & 1;
    if (op <= TTOP_SPVTCA_X) {
        projX = dualX = x ? 0x4000 : 0;
        projY = dualY = x ? 0 : 0x4000;
    } else {
        freeX = x ? 0x4000 : 0;
        freeY = x ? 0 : 0x4000;
    }
    ComputeDot();
}

void TTRun::SetVectorsToLine(uint8_t op)
{
    const int32_t p1 = Point(2, Pop());
    const int32_t p2 = Point(1, Pop());
    const fnt_ElementType* a = zp[2];
    const fnt_ElementType* b = zp[1];
    const bool turn = op & 1;
    ShortFrac2Dot14 vx;
    ShortFrac2Dot14 vy;
    UnitVector(int64_t(b->x[p2]) - a->x[p1], int64_t(b->y[p2]) - a->y[p1], turn, &vx, &vy);
    if (op <= TTOP_SPVTL_PERPENDICULAR) {
        projX = dualX = vx;
        projY = dualY = vy;
    } else if (op <= TTOP_SFVTL_PERPENDICULAR) {
        freeX = vx;
        freeY = vy;
    } else {
        projX = vx;
        projY = vy;
        UnitVector(int64_t(b->ox[p2]) - a->ox[p1], int64_t(b->oy[p2]) - a->oy[p1], turn, &dualX, &dualY);
    }
    ComputeDot();
}

void TTRun::SetVectorsOther(uint8_t op)
{
    switch (static_cast<TTOpcode>(op)) {
    case TTOP_SPVFS:
    case TTOP_SFVFS: {
        const auto y = static_cast<ShortFrac2Dot14>(Pop());
        const auto x = static_cast<ShortFrac2Dot14>(Pop());
        if (op == TTOP_SPVFS) {
            projX = dualX = x;
            projY = dualY = y;
        } else {
            freeX = x;
            freeY = y;
        }
        ComputeDot();
        return;
    }
    case TTOP_GPV:
        Push(projX);
        Push(projY);
        return;
    case TTOP_GFV:
        Push(freeX);
        Push(freeY);
        return;
    case TTOP_SFVTPV:
    default:
        freeX = projX;
        freeY = projY;
        ComputeDot();
        pfProj = 0x4000;
        return;
    }
}

void TTRun::Intersect()
{
    const int32_t b1 = Point(0, Pop());
    const int32_t b0 = Point(0, Pop());
    const int32_t a1 = Point(1, Pop());
    const int32_t a0 = Point(1, Pop());
    const int32_t p = Point(2, Pop());
    const fnt_ElementType* za = zp[1];
    const fnt_ElementType* zb = zp[0];
    const int64_t ax = za->x[a0], ay = za->y[a0];
    const int64_t dax = int64_t(za->x[a1]) - ax, day = int64_t(za->y[a1]) - ay;
    const int64_t bx = zb->x[b0], by = zb->y[b0];
    const int64_t dbx = int64_t(zb->x[b1]) - bx, dby = int64_t(zb->y[b1]) - by;
    // Products of 33-bit differences need more than 64 bits: the ratio is taken in doubles,
    // which hold these products exactly enough for a 26.6 result.
    const double disc = double(dax) * double(dby) - double(day) * double(dbx);
    fnt_ElementType* z = zp[2];
    if (disc != 0) {
        const double ratio = (double(bx - ax) * double(dby) - double(by - ay) * double(dbx)) / disc;
        z->x[p] =
            Clamp32(std::llround(std::clamp(double(ax) + double(dax) * ratio, -2147483648.0, 2147483647.0)));
        z->y[p] =
            Clamp32(std::llround(std::clamp(double(ay) + double(day) * ratio, -2147483648.0, 2147483647.0)));
    } else {
        z->x[p] = Clamp32((ax + za->x[a1] + bx + zb->x[b1]) / 4);
        z->y[p] = Clamp32((ay + za->y[a1] + by + zb->y[b1]) / 4);
    }
    z->f[p] |= kTouchedX | kTouchedY;
}

void TTRun::MoveAbsolute(uint8_t op)
{
    if (op <= TTOP_MDAP_ROUND) {
        const int32_t p = Point(0, Pop());
        fnt_ElementType* z = zp[0];
        Fix26Dot6 d = 0;
        if (op == TTOP_MDAP_ROUND) {
            const Fix26Dot6 cur = Project(z->x[p], z->y[p]);
            d = Diff(RoundValue(cur), cur);
        }
        Move(z, p, d);
        rp[0] = rp[1] = p;
        return;
    }
    const int32_t n = Pop();
    const int32_t p = Point(0, Pop());
    fnt_ElementType* z = zp[0];
    Fix26Dot6 v = ReadCvt(n);
    if (z == elements[0]) {
        z->ox[p] = z->x[p] = util_ShortFracMul(v, projX);
        z->oy[p] = z->y[p] = util_ShortFracMul(v, projY);
    }
    const Fix26Dot6 cur = Project(z->x[p], z->y[p]);
    if (op == TTOP_MIAP_ROUND) {
        if (std::llabs(int64_t(v) - cur) > gs->localParBlock.wTCI)
            v = cur;
        v = RoundValue(v);
    }
    Move(z, p, Diff(v, cur));
    rp[0] = rp[1] = p;
}

// The single width rule of MDRP and MIRP.
Fix26Dot6 TTRun::SingleWidthRule(Fix26Dot6 d) const
{
    const fnt_ParameterBlock& pb = gs->localParBlock;
    if (pb.sWCI != 0) {
        const Fix26Dot6 sw = SingleWidth();
        if (std::llabs(std::llabs(int64_t(d)) - sw) < pb.sWCI)
            return d >= 0 ? sw : -sw;
    }
    return d;
}

Fix26Dot6 TTRun::MinimumDistance(Fix26Dot6 d, bool negativeSide) const
{
    const fnt_ParameterBlock& pb = gs->localParBlock;
    if (!negativeSide)
        return std::max(d, pb.minimumDistance);
    return std::min(d, Clamp32(-int64_t(pb.minimumDistance)));
}

// A twilight point made at distance d from rp0 along the projection vector (MSIRP, MIRP).
void TTRun::PlaceTwilight(fnt_ElementType* z, int32_t p, const fnt_ElementType* z0, int32_t r0,
                          Fix26Dot6 d) const
{
    if (z != elements[0])
        return;
    z->ox[p] = Clamp32(int64_t(z0->ox[r0]) + util_ShortFracMul(d, projX));
    z->oy[p] = Clamp32(int64_t(z0->oy[r0]) + util_ShortFracMul(d, projY));
    z->x[p] = z->ox[p];
    z->y[p] = z->oy[p];
}

// Moves p to distance d from rp0 and updates the reference points (MDRP, MIRP: bit 4 sets rp0).
void TTRun::PlaceFromRp0(fnt_ElementType* z, int32_t p, const fnt_ElementType* z0, int32_t r0, Fix26Dot6 d,
                         bool setRp0)
{
    const Fix26Dot6 cur = Project(Diff(z->x[p], z0->x[r0]), Diff(z->y[p], z0->y[r0]));
    Move(z, p, Diff(d, cur));
    rp[1] = rp[0];
    rp[2] = p;
    if (setRp0)
        rp[0] = p;
}

void TTRun::MoveStackIndirect(uint8_t op)
{
    const Fix26Dot6 d = Pop();
    const int32_t p = Point(1, Pop());
    const int32_t r0 = Point(0, rp[0]);
    fnt_ElementType* z = zp[1];
    const fnt_ElementType* z0 = zp[0];
    PlaceTwilight(z, p, z0, r0, d);
    PlaceFromRp0(z, p, z0, r0, d, op == TTOP_MSIRP_RP0);
}

void TTRun::MoveDirectRelative(uint8_t op)
{
    const int32_t p = Point(1, Pop());
    const int32_t r0 = Point(0, rp[0]);
    const fnt_ElementType* z0 = zp[0];
    fnt_ElementType* z = zp[1];
    Fix26Dot6 org;
    if (z0 == elements[0] || z == elements[0])
        org = DualProject(Diff(z->ox[p], z0->ox[r0]), Diff(z->oy[p], z0->oy[r0]));
    else
        org = fnt_ScaleFUnits(gs, DualProject(z->oox[p] - z0->oox[r0], z->ooy[p] - z0->ooy[r0]));
    Fix26Dot6 d = SingleWidthRule(org);
    if (op & 4)
        d = RoundValue(d);
    if (op & 8)
        d = MinimumDistance(d, org < 0);
    PlaceFromRp0(z, p, z0, r0, d, op & 16);
}

void TTRun::MoveIndirectRelative(uint8_t op)
{
    const fnt_ParameterBlock& pb = gs->localParBlock;
    const int32_t n = Pop();
    const int32_t p = Point(1, Pop());
    const int32_t r0 = Point(0, rp[0]);
    const fnt_ElementType* z0 = zp[0];
    fnt_ElementType* z = zp[1];
    Fix26Dot6 v = SingleWidthRule(ReadCvt(n));
    PlaceTwilight(z, p, z0, r0, v);
    const Fix26Dot6 org = DualProject(Diff(z->ox[p], z0->ox[r0]), Diff(z->oy[p], z0->oy[r0]));
    if (pb.autoFlip && ((org ^ v) < 0))
        v = Clamp32(-int64_t(v));
    if (op & 4) {
        if (std::llabs(int64_t(v) - org) > pb.wTCI)
            v = org;
        v = RoundValue(v);
    }
    if (op & 8)
        v = MinimumDistance(v, org < 0);
    PlaceFromRp0(z, p, z0, r0, v, op & 16);
}

void TTRun::Align(uint8_t op)
{
    if (op == TTOP_ALIGNRP) {
        Repeat([&] {
            const int32_t p = Point(1, Pop());
            const int32_t r0 = Point(0, rp[0]);
            const Fix26Dot6 d = Project(Diff(zp[1]->x[p], zp[0]->x[r0]), Diff(zp[1]->y[p], zp[0]->y[r0]));
            Move(zp[1], p, Clamp32(-int64_t(d)));
        });
        return;
    }
    const int32_t a = Point(0, Pop());
    const int32_t b = Point(1, Pop());
    const Fix26Dot6 d = Project(Diff(zp[0]->x[a], zp[1]->x[b]), Diff(zp[0]->y[a], zp[1]->y[b]));
    Move(zp[1], b, d >> 1);
    Move(zp[0], a, Diff(d >> 1, d));
}

void TTRun::Measure(uint8_t op)
{
    switch (static_cast<TTOpcode>(op)) {
    case TTOP_GC_CURRENT:
    case TTOP_GC_ORIGINAL: {
        const int32_t p = Point(2, Pop());
        const fnt_ElementType* z = zp[2];
        Push(op == TTOP_GC_CURRENT ? Project(z->x[p], z->y[p]) : DualProject(z->ox[p], z->oy[p]));
        return;
    }
    case TTOP_SCFS: {
        const Fix26Dot6 v = Pop();
        const int32_t p = Point(2, Pop());
        fnt_ElementType* z = zp[2];
        Move(z, p, Diff(v, Project(z->x[p], z->y[p])));
        if (z == elements[0]) {
            z->ox[p] = z->x[p];
            z->oy[p] = z->y[p];
        }
        return;
    }
    case TTOP_MD_CURRENT:
    case TTOP_MD_ORIGINAL:
    default: {
        const int32_t b = Point(1, Pop());
        const int32_t a = Point(0, Pop());
        const fnt_ElementType* za = zp[0];
        const fnt_ElementType* zb = zp[1];
        // MD[0] measures the grid-fitted outline; MD[1] the original one, from font units, or
        // from the scaled original coordinates when a point lies in the twilight zone (which has
        // no font units), as MDRP does.
        if (op == TTOP_MD_CURRENT)
            Push(Project(Diff(za->x[a], zb->x[b]), Diff(za->y[a], zb->y[b])));
        else if (za == elements[0] || zb == elements[0])
            Push(DualProject(Diff(za->ox[a], zb->ox[b]), Diff(za->oy[a], zb->oy[b])));
        else
            Push(fnt_ScaleFUnits(gs, DualProject(za->oox[a] - zb->oox[b], za->ooy[a] - zb->ooy[b])));
        return;
    }
    }
}

void TTRun::InterpolatePoints()
{
    const int32_t r1 = Point(0, rp[1]);
    const int32_t r2 = Point(1, rp[2]);
    const fnt_ElementType* z1 = zp[0];
    const fnt_ElementType* z2 = zp[1];
    const Fix26Dot6 orgRange = DualProject(Diff(z2->ox[r2], z1->ox[r1]), Diff(z2->oy[r2], z1->oy[r1]));
    const Fix26Dot6 curRange = Project(Diff(z2->x[r2], z1->x[r1]), Diff(z2->y[r2], z1->y[r1]));
    const Fix16Dot16 ratio = orgRange == 0 ? 0x10000 : util_FixDiv(curRange, orgRange);
    Repeat([&] {
        const int32_t p = Point(2, Pop());
        fnt_ElementType* z = zp[2];
        const Fix26Dot6 org = DualProject(Diff(z->ox[p], z1->ox[r1]), Diff(z->oy[p], z1->oy[r1]));
        const Fix26Dot6 cur = Project(Diff(z->x[p], z1->x[r1]), Diff(z->y[p], z1->y[r1]));
        Move(z, p, Diff(util_FixMul(org, ratio), cur));
    });
}

void TTRun::ShiftPoints(uint8_t op)
{
    const bool useRp1 = op & 1;
    const int zone = useRp1 ? 0 : 1;
    const int32_t ref = Point(zone, useRp1 ? rp[1] : rp[2]);
    const fnt_ElementType* rz = zp[zone];
    const Fix26Dot6 d = Project(Diff(rz->x[ref], rz->ox[ref]), Diff(rz->y[ref], rz->oy[ref]));
    Fix26Dot6 dx;
    Fix26Dot6 dy;
    FreedomShare(d, &dx, &dy);
    if (op <= TTOP_SHP_RP1) {
        Repeat([&] { Shift(zp[2], Point(2, Pop()), dx, dy); });
        return;
    }
    fnt_ElementType* z;
    int32_t first;
    int32_t last;
    if (op <= TTOP_SHC_RP1) {
        z = zp[2];
        const int32_t c = Pop();
        if (c < 0 || c >= z->contourCount)
            return;
        first = z->sp[c];
        last = z->ep[c];
    } else {
        z = Zone(Pop());
        if (z->contourCount <= 0)
            return;
        first = z->sp[0];
        last = z->ep[z->contourCount - 1];
    }
    if (first < 0 || last >= z->pointCount)
        TTFail();
    Spend(last - first + 1 > 0 ? last - first + 1 : 0);
    for (int32_t p = first; p <= last; ++p)
        if (!(z == rz && p == ref))
            Shift(z, p, dx, dy);
}

void TTRun::ShiftByPixels()
{
    const Fix26Dot6 amount = Pop();
    const Fix26Dot6 dx = util_ShortFracMul(amount, freeX);
    const Fix26Dot6 dy = util_ShortFracMul(amount, freeY);
    // Shift's touch test by axis agrees with the freedom vector's: an axis is set only with the
    // freedom vector along it.
    Repeat([&] { Shift(zp[2], Point(2, Pop()), dx, dy); });
}

void TTRun::ChangeFlags(uint8_t op)
{
    switch (static_cast<TTOpcode>(op)) {
    case TTOP_UTP: {
        const int32_t p = Point(0, Pop());
        if (freeX != 0)
            zp[0]->f[p] &= ~kTouchedX;
        if (freeY != 0)
            zp[0]->f[p] &= ~kTouchedY;
        return;
    }
    case TTOP_FLIPPT:
        Repeat([&] {
            const int32_t p = Point(0, Pop());
            zp[0]->onCurve[p] ^= 1;
        });
        return;
    case TTOP_FLIPRGON:
    case TTOP_FLIPRGOFF:
    default: {
        const int32_t hi = Pop();
        const int32_t lo = Pop();
        if ((hi - lo) & 0x8000)
            return;
        Point(0, lo);
        Point(0, hi);
        Spend(hi - lo + 1);
        for (int32_t p = lo; p <= hi; ++p)
            zp[0]->onCurve[p] = op == TTOP_FLIPRGON ? 1 : 0;
        return;
    }
    }
}

void TTRun::Delta(uint8_t op)
{
    const fnt_ParameterBlock& pb = gs->localParBlock;
    const int32_t n = Pop();
    if (n < 0 || n > sp / 2)
        TTFail();
    sp -= 2 * n;
    const int32_t* pairs = gs->stackBase + sp;
    Spend(n);
    const int which =
        op == TTOP_DELTAP1 || op == TTOP_DELTAC1 ? 0 : (op == TTOP_DELTAP2 || op == TTOP_DELTAC2 ? 1 : 2);
    const int32_t relative = ProjectedPixelsPerEm() - (pb.deltaBase + 16 * which);
    if (relative < 0 || relative > 15)
        return;
    const int shift = std::clamp<int>(pb.deltaShift, 0, 31);
    const bool point = op == TTOP_DELTAP1 || op == TTOP_DELTAP2 || op == TTOP_DELTAP3;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t arg = pairs[2 * i];
        const int32_t target = pairs[2 * i + 1];
        if ((arg & ~15) != 16 * relative)
            continue;
        const int s = arg & 15;
        const int32_t amount = s >= 8 ? s - 7 : s - 8;
        Fix26Dot6 change = (amount * 64) >> shift;
        if (point) {
            Move(zp[0], Point(0, target), change);
        } else {
            const int32_t c = CvtIndex(target);
            if (stretchedReads) {
                const Fix16Dot16 st = ProjectedStretch();
                if (st != 0 && st != 0x10000)
                    change = (util_FixDiv(2 * change, st) + 1) >> 1;
            }
            gs->controlValueTable[c] = Clamp32(int64_t(gs->controlValueTable[c]) + change);
        }
    }
}

namespace {

// Calls move(p) for every point of the contour start..stop strictly after t1 and before t2 going
// round it (every point but t1 when t1 is t2): at most two plain ascending walks, the second from
// the contour's start where the run wraps past its end, so no point tests for the wrap.
template <class Move>
[[gnu::always_inline]] inline void EachPointBetween(int32_t t1, int32_t t2, int32_t start, int32_t stop,
                                                    Move&& move)
{
    if (t1 < t2) {
        for (int32_t p = t1 + 1; p < t2; ++p)
            move(p);
        return;
    }
    for (int32_t p = t1 + 1; p <= stop; ++p)
        move(p);
    for (int32_t p = start; p < t2; ++p)
        move(p);
}

} // namespace

// Inlined into its one caller: most runs hold a point or two, so the call's own cost would be a
// large share of theirs.
[[gnu::always_inline]] inline void TTRun::InterpolateRun(Fix26Dot6* cur, const Fix26Dot6* org,
                                                         const int16_t* units, int32_t t1, int32_t t2,
                                                         int32_t start, int32_t stop)
{
    int32_t lo = t1;
    int32_t hi = t2;
    if (units[lo] > units[hi])
        std::swap(lo, hi);
    const Fix26Dot6 loShift = Diff(cur[lo], org[lo]);
    const Fix26Dot6 hiShift = Diff(cur[hi], org[hi]);
    const int32_t unitRange = units[hi] - units[lo];
    const int64_t curRange = int64_t(cur[hi]) - cur[lo];
    const bool wide = unitRange >= 0x8000 || std::llabs(curRange) >= 0x8000;
    // Only a wide run multiplies by the ratio; a narrow one divides each point exactly.
    const Fix16Dot16 ratio = wide && unitRange != 0 ? util_FixDiv(Clamp32(curRange), unitRange) : 0;
    if (unitRange == 0) {
        EachPointBetween(t1, t2, start, stop,
                         [&](int32_t p) { cur[p] = Clamp32(int64_t(cur[p]) + loShift); });
        return;
    }
    // The run's ends are read once: the points moved lie strictly between them, so no store
    // changes them (the compiler could not know that and would read them again every point).
    const Fix26Dot6 orgLo = org[lo];
    const Fix26Dot6 orgHi = org[hi];
    const Fix26Dot6 curLo = cur[lo];
    const int32_t unitsLo = units[lo];
    const bool loBelow = orgLo <= orgHi;
    const Fix26Dot6 low = loBelow ? orgLo : orgHi;
    const Fix26Dot6 high = loBelow ? orgHi : orgLo;
    const Fix26Dot6 lowShift = loBelow ? loShift : hiShift;
    const Fix26Dot6 highShift = loBelow ? hiShift : loShift;
    EachPointBetween(t1, t2, start, stop, [&](int32_t p) {
        const Fix26Dot6 o = org[p];
        if (o <= low) {
            cur[p] = Clamp32(int64_t(o) + lowShift);
        } else if (o >= high) {
            cur[p] = Clamp32(int64_t(o) + highShift);
        } else {
            const int32_t du = units[p] - unitsLo;
            // Narrow ranges divide in 32 bits: |du| < 2^16 and |curRange| < 2^15 keep the rounded
            // product below 2^31, and the narrower division waits far less.
            if (wide)
                cur[p] = Clamp32(int64_t(curLo) + util_FixMul(du, ratio));
            else
                cur[p] = Clamp32(int64_t(curLo) +
                                 (du * static_cast<int32_t>(curRange) + unitRange / 2) / unitRange);
        }
    });
}

void TTRun::InterpolateUntouched(bool xAxis)
{
    fnt_ElementType* z = zp[2];
    const uint8_t mask = xAxis ? kTouchedX : kTouchedY;
    Fix26Dot6* cur = xAxis ? z->x : z->y;
    const Fix26Dot6* org = xAxis ? z->ox : z->oy;
    const int16_t* units = xAxis ? z->oox : z->ooy;
    for (int c = 0; c < z->contourCount; ++c) {
        const int32_t start = z->sp[c];
        const int32_t stop = z->ep[c];
        if (start < 0 || stop >= z->pointCount || start > stop)
            TTFail();
        Spend(stop - start + 1);
        int32_t first = start;
        while (first <= stop && !(z->f[first] & mask))
            ++first;
        if (first > stop)
            continue;
        const uint8_t* f = z->f;
        int32_t t1 = first;
        do {
            // The next touched point after t1, cyclically within the contour.
            int32_t t2 = t1;
            int32_t run = 0;
            do {
                t2 = t2 == stop ? start : t2 + 1;
                ++run;
            } while (!(f[t2] & mask));
            if (run > 1)
                InterpolateRun(cur, org, units, t1, t2, start, stop);
            t1 = t2;
        } while (t1 != first);
    }
}

} // namespace Fontara
