#pragma once
// A lighter copy of a mesh for drawing it small on screen: edges are collapsed one by one,
// each vertex onto a neighbour, cheapest first by the quadric error metric (the sum of squared
// distances to the planes of the faces the vertex stood on, and to planes standing up from
// open edges, so a petal's outline holds), as long as the error stays under a tolerance.
// Corners that move take the attributes of a vertex already at the spot where one fits
// (a smooth sphere keeps its normals), otherwise keep their own; flat-shaded sources get
// their faces' normals again. A flower centre 5 pixels across needs a dozen triangles, not 144.
#include <memory>

#include "engine/render/Mesh.h"

namespace eng {

struct DecimateLimits {
    float tolerance = 0.f;      // largest distance a surface may move, in mesh units
    float maxEdge = 1e30f;      // no edge grows longer than this (per-vertex fog and light hold)
    // The cosine of the largest angle a collapse may leave between a flat-shaded face and the
    // original face, or on smooth surfaces between a face and its corners' normals (light is
    // worked out per vertex: a cone cut to three broad sides would be lit as if it were round,
    // darker across each); -1: any.
    float minShadingFit = -1.f;
};

// The copy (named "<name> (Low)"); the original's triangles when nothing could go.
std::shared_ptr<Mesh> decimatedMesh(const Mesh& mesh, const DecimateLimits& limits);

}  // namespace eng
