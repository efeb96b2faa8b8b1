#pragma once
// Textured triangles that SDL's software renderer draws right.
//
// The software renderer (SDL 2.26) finds each pixel's texel with 32-bit integer sums, one term
// of which grows as the triangle's doubled area on the output (square pixels) times the texel
// coordinates (texels) of its third corner. Once that product passes 2^29 it overflows: the
// triangle samples wrong texels and reads outside the texture's pixels, a crash or garbage. The
// accelerated renderers interpolate in floating point and are not affected. A triangle past the
// bound is drawn as a grid of pieces within it, each edge cut into the same number of parts,
// the texture coordinates interpolated at each corner: every piece maps the texture as the
// whole did, but for the renderer's rounding at the pieces' corners (up to a texel). Triangles
// that share an edge and are cut into as many parts share the corners on it to the bit, so that
// their pieces meet without a seam.

#include <SDL_render.h>

#include <vector>

namespace pf {

/// The largest doubled area (square output pixels) times texel coordinate (texels, one added
/// for rounding) a textured triangle may have, whichever its third corner: half the overflow,
/// so that the snapping of positions to the renderer's grid cannot carry a piece over it.
constexpr double kMostAreaTimesTexel = double(1 << 28);

/// The doubled area times the largest texel coordinate (plus one) of triangle (a, b, c) on a
/// texW x texH texture.
double areaTimesTexel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH);

/// The parts each edge of triangle (a, b, c) is cut into for its pieces to be within
/// kMostAreaTimesTexel (1: drawn whole), at most kMostPartsPerEdge.
int partsPerEdge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH);
/// Past this a triangle would be hundreds of screens wide: its pieces still past the bound are
/// left out rather than drawn wrong.
constexpr int kMostPartsPerEdge = 1024;

/// Appends to `out` triangle (a, b, c) cut into parts x parts pieces (three vertices each,
/// wound as the triangle), leaving out those wholly outside the outW x outH output (they paint
/// nothing) and, cut kMostPartsPerEdge ways, those still past kMostAreaTimesTexel on a
/// texW x texH texture.
void appendPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int parts, int texW, int texH,
                  int outW, int outH, std::vector<SDL_Vertex>& out);

}  // namespace pf
