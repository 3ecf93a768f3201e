#pragma once
// Constant tables of the layer-3 filter banks and stereo processing, computed once at start-up
// from their definitions (the synthesis window from the standard's values).

namespace Vy::Audio::Core {

struct Layer3Tables {
    Layer3Tables();

    // The window w_b(i) of each block type; row 2 holds the 12-point short window, unused by the
    // short transform (which windows with `shortWindow`).
    float windows[4][36];
    float shortWindow[12];
    // Long transform: output 9 + j = sum over k of imdct36[j][k] x X_k (outputs 9 to 26; the others
    // follow by symmetry).
    float imdct36[18][18];
    // Short transform: y(i) = sum over k of imdct12[i][k] x X[3k + w], i = 0 to 11.
    float imdct12[12][6];
    // The 32-point cosine transform of the synthesis matrixing, folded: A[m] = sum over k below 16
    // of dct32[m][k] x (S_k + (-1)^m S_(31 - k)).
    float dct32[32][16];
    // The same coefficients by k, even and odd m apart: dct32ByK[p][k][i] = dct32[2i + p][k], so
    // that one vector holds consecutive outputs of one parity.
    float dct32ByK[2][16][16];
    // The standard's synthesis window D[i].
    float synthesisWindow[512];
    // Alias-reduction butterflies.
    float cs[8];
    float ca[8];
    // MPEG-1 intensity ratios tan(p pi / 12); entry 6 stands for the infinite tangent.
    float tan12[16];
    // Lower-frequency intensity factors: row 0 entry i = 2^(-i/4), row 1 entry i = 2^(-i/2).
    float io[2][32];
};

extern const Layer3Tables gLayer3Tables;

} // namespace Vy::Audio::Core
