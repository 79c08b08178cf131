#pragma once
// GLSL ES 3.00 bodies (the version line is added by GlProgram).
namespace eng::sdl::shaders {

// Batched world-space geometry: position, normal, uv, colour per vertex; with LIT 1 also the
// ambient and directional light per vertex.
extern const char* const kWorldVertex;
// Lit: ambient + one directional light + up to four spot/point lights (when SPOTS is 1),
// times texture (when TEXTURED is 1) and vertex colour; optional linear fog.
extern const char* const kLitFragment;
// Texture (when TEXTURED is 1) times vertex colour.
extern const char* const kUnlitFragment;
// The bouquet wrapping: four colour bands over world x, limits in uBands.
extern const char* const kBandsFragment;
// Full-screen sky gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The 3D pass drawn smaller than the screen, stretched over it (one triangle, uScene).
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;
// Textured, coloured UI triangles in a canvas plane, mapped to clip space by uTransform.
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

}  // namespace eng::sdl::shaders
