#include "platform/render/SoftwareTriangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

SDL_Vertex vertex(float x, float y, float u, float v) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

double signedDoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
         double(b.position.y - a.position.y) * double(c.position.x - a.position.x);
}

// The texture coordinates at a point of triangle (a, b, c), by its own affine mapping.
SDL_FPoint mappedAt(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_FPoint p) {
  const double area = signedDoubledArea(a, b, c);
  const SDL_Vertex at{p, {}, {}};
  const double wb = signedDoubledArea(a, at, c) / area, wc = signedDoubledArea(a, b, at) / area;
  auto map = [&](float ta, float tb, float tc) { return float(ta + wb * (tb - ta) + wc * (tc - ta)); };
  return {map(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), map(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)};
}

// A triangle is cut into as few pieces as keep each within the bound; the pieces wind as it
// does, map the texture as it does, and (on the output) cover its area exactly.
TEST(SoftwareTriangles, PiecesStayWithinTheBoundAndMapTheTextureAsTheWhole) {
  struct CutCase {
    const char* what;
    SDL_Vertex a, b, c;
    int texW, texH;
    int parts;
  };
  const CutCase cases[] = {
      {"small", vertex(10, 10, 0, 0), vertex(200, 30, 1, 0), vertex(200, 300, 1, 1), 2048, 2048, 1},
      {"large, of a small texture", vertex(0, 0, 0, 0), vertex(1400, 100, 1, 0), vertex(1400, 2000, 1, 1), 16, 16, 1},
      {"as tall as the screen, of a large atlas", vertex(0, 0, 0, 0), vertex(500, 50, 1, 0), vertex(500, 900, 1, 1),
       2048, 2048, 2},
      {"wound the other way", vertex(0, 0, 0, 0), vertex(500, 900, 1, 1), vertex(500, 50, 1, 0), 2048, 2048, 2},
      {"of a region far into its atlas", vertex(100, 100, 0.5f, 0.5f), vertex(700, 220, 1, 0.5f),
       vertex(700, 1300, 1, 1), 2048, 2048, 3},
      {"a tablet's whole output", vertex(0, 0, 0, 0), vertex(1536, 0, 1, 0), vertex(1536, 2048, 1, 1), 2048, 2048, 5},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int parts = pf::partsPerEdge(c.a, c.b, c.c, c.texW, c.texH);
    EXPECT_EQ(parts, c.parts);
    std::vector<SDL_Vertex> pieces;
    pf::appendPieces(c.a, c.b, c.c, parts, c.texW, c.texH, 3000, 3000, pieces);
    ASSERT_EQ(pieces.size(), size_t(3 * parts * parts));
    const double whole = signedDoubledArea(c.a, c.b, c.c);
    double covered = 0;
    for (size_t i = 0; i < pieces.size(); i += 3) {
      const SDL_Vertex &p = pieces[i], &q = pieces[i + 1], &r = pieces[i + 2];
      const double area = signedDoubledArea(p, q, r);
      EXPECT_GT(area * whole, 0) << "piece " << i / 3 << " wound the other way";
      EXPECT_LE(pf::areaTimesTexel(p, q, r, c.texW, c.texH), pf::kMostAreaTimesTexel);
      covered += area;
      for (const SDL_Vertex* v : {&p, &q, &r}) {
        const SDL_FPoint mapped = mappedAt(c.a, c.b, c.c, v->position);
        EXPECT_NEAR(mapped.x, v->tex_coord.x, 1e-4f);
        EXPECT_NEAR(mapped.y, v->tex_coord.y, 1e-4f);
      }
    }
    EXPECT_NEAR(covered, whole, std::fabs(whole) * 1e-5);
  }
}

// Two triangles sharing an edge, cut into as many parts, put the same corners on it: their
// pieces meet without a seam.
TEST(SoftwareTriangles, TrianglesSharingAnEdgeShareItsCorners) {
  const SDL_Vertex quad[4] = {vertex(13.3f, 7.1f, 0, 0), vertex(611.7f, 97.9f, 1, 0), vertex(640.2f, 1317.6f, 1, 1),
                              vertex(41.8f, 1226.8f, 0, 1)};
  std::vector<SDL_Vertex> first, second;
  pf::appendPieces(quad[0], quad[1], quad[2], 7, 2048, 2048, 3000, 3000, first);
  pf::appendPieces(quad[0], quad[2], quad[3], 7, 2048, 2048, 3000, 3000, second);
  // The corners each puts on the diagonal from quad[0] to quad[2].
  auto onDiagonal = [&](const std::vector<SDL_Vertex>& pieces) {
    std::vector<std::pair<float, float>> at;
    for (const SDL_Vertex& v : pieces) {
      const double off = signedDoubledArea(quad[0], quad[2], v);
      if (std::fabs(off) < 1) at.emplace_back(v.position.x, v.position.y);
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
  };
  const auto a = onDiagonal(first), b = onDiagonal(second);
  EXPECT_EQ(a.size(), 8u);
  EXPECT_EQ(a, b);
}

// Pieces wholly outside the output are left out; those reaching into it are kept.
TEST(SoftwareTriangles, PiecesOffTheOutputAreLeftOut) {
  const SDL_Vertex a = vertex(-1500, -1500, 0, 0), b = vertex(700, -1500, 1, 0), c = vertex(700, 1300, 1, 1);
  const int parts = pf::partsPerEdge(a, b, c, 2048, 2048);
  std::vector<SDL_Vertex> pieces;
  pf::appendPieces(a, b, c, parts, 2048, 2048, 750, 1334, pieces);
  EXPECT_GT(pieces.size(), 0u);
  EXPECT_LT(pieces.size(), size_t(3 * parts * parts));
  for (size_t i = 0; i < pieces.size(); i += 3) {
    float x1 = -1e9f, y1 = -1e9f;
    for (size_t k = i; k < i + 3; ++k) x1 = std::max(x1, pieces[k].position.x), y1 = std::max(y1, pieces[k].position.y);
    EXPECT_GE(x1, -1);
    EXPECT_GE(y1, -1);
  }
}

}  // namespace
