#include "platform/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// The point a + s (b - a) + t (c - a): with s or t zero it is the very point of the edge
// that two triangles sharing it compute alike.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float s, float t) {
  auto at = [s, t](float p, float q, float r) { return p + s * (q - p) + t * (r - p); };
  auto channel = [&](Uint8 p, Uint8 q, Uint8 r) {
    return static_cast<Uint8>(std::lround(std::clamp(at(float(p), float(q), float(r)), 0.f, 255.f)));
  };
  return {{at(a.position.x, b.position.x, c.position.x), at(a.position.y, b.position.y, c.position.y)},
          {channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
           channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
          {at(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), at(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}

bool outside(const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r, int outW, int outH) {
  const float x0 = std::min({p.position.x, q.position.x, r.position.x});
  const float x1 = std::max({p.position.x, q.position.x, r.position.x});
  const float y0 = std::min({p.position.y, q.position.y, r.position.y});
  const float y1 = std::max({p.position.y, q.position.y, r.position.y});
  // A pixel of margin for the renderer's rounding at the edges.
  return x1 < -1 || y1 < -1 || x0 > float(outW) + 1 || y0 > float(outH) + 1;
}

}  // namespace

double areaTimesTexel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
  const double doubledArea = std::fabs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                                       double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
  double texel = 0;
  for (const SDL_Vertex* v : {&a, &b, &c})
    texel = std::max({texel, std::fabs(double(v->tex_coord.x)) * texW, std::fabs(double(v->tex_coord.y)) * texH});
  return doubledArea * (texel + 1);
}

int partsPerEdge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
  // A piece has 1 / parts^2 of the area, and texel coordinates no larger than the whole's.
  const double ratio = areaTimesTexel(a, b, c, texW, texH) / kMostAreaTimesTexel;
  if (!(ratio > 1)) return 1;  // NaN positions too: nothing to gain by cutting them
  const double parts = std::ceil(std::sqrt(ratio));
  return parts >= kMostPartsPerEdge ? kMostPartsPerEdge : static_cast<int>(parts);
}

void appendPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int parts, int texW, int texH,
                  int outW, int outH, std::vector<SDL_Vertex>& out) {
  const int n = std::max(parts, 1);
  const float step = 1.f / float(n);
  auto corner = [&](int i, int j) {
    return between(a, b, c, i == n ? 1.f : float(i) * step, j == n ? 1.f : float(j) * step);
  };
  auto add = [&](const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) {
    if (outside(p, q, r, outW, outH)) return;
    if (n == kMostPartsPerEdge && areaTimesTexel(p, q, r, texW, texH) > kMostAreaTimesTexel) return;
    out.insert(out.end(), {p, q, r});
  };
  // Row j of the grid runs from edge a-b (j = 0) towards c; its cells are the pieces
  // (i, j) (i + 1, j) (i, j + 1), and beside each but the last, (i + 1, j) (i + 1, j + 1) (i, j + 1).
  for (int j = 0; j < n; ++j) {
    SDL_Vertex low = corner(0, j), high = corner(0, j + 1);
    for (int i = 0; i + j < n; ++i) {
      const SDL_Vertex nextLow = corner(i + 1, j);
      add(low, nextLow, high);
      if (i + j + 1 < n) {
        const SDL_Vertex nextHigh = corner(i + 1, j + 1);
        add(nextLow, nextHigh, high);
        high = nextHigh;
      }
      low = nextLow;
    }
  }
}

}  // namespace pf
