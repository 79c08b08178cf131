#include "engine/platform/sdl/GlShaderSources.h"

namespace eng::sdl::shaders {

// With LIT 1 the ambient and directional light are worked out per vertex: the course is
// flat-shaded, so a face's vertices share its normal and the light is the same as per
// fragment, at a fraction of the cost in a software rasteriser. Spot and point lights, which
// fall off with distance, stay per fragment: with PER_FRAGMENT 1 the vertex hands on its
// world position, normal and light; without it, it hands on only its colour, already lit.
// Every value handed on is interpolated for every fragment, so they are kept few. Fog, which
// changes slowly with distance, is also worked out per vertex, and only in builds with FOG 1:
// the game's worlds have none, and each value handed on costs every fragment.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uFog;           // x start, y end, z on
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
#if FOG
out float vFog;
#endif
// A flat-shaded mesh's corners are shared between faces (a normal of length 2 tells them):
// its triangles take the colour, light and normal of their last corner.
flat out float vFlat;
flat out vec4 vFlatColor;
#if LIT
uniform vec4 uAmbient;
uniform vec3 uLightDir;      // direction the directional light shines along
uniform vec4 uLightColor;    // colour x intensity; zero when there is none
#endif
#if PER_FRAGMENT
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
flat out vec3 vFlatNormal;
flat out vec3 vFlatLight;
#endif
void main() {
    vUv = aUv;
#if LIT
    // Ambient light fills the shadows at half strength, so that a white ambient and a white
    // sun together do not wash every colour out.
    vec3 light = uAmbient.rgb * 0.5 + uLightColor.rgb * max(dot(normalize(aNormal), -uLightDir), 0.0);
#if PER_FRAGMENT
    vWorld = aPosition;
    vNormal = aNormal;
    vLight = light;
    vFlatNormal = aNormal;
    vFlatLight = light;
    vColor = aColor;
#else
    vColor = vec4(aColor.rgb * light, aColor.a);
#endif
#else
    vColor = aColor;
#endif
    vFlat = dot(aNormal, aNormal) > 2.0 ? 1.0 : 0.0;
    vFlatColor = vColor;
#if FOG
    vFog = clamp((length(aPosition - uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Built with PER_FRAGMENT equal to SPOTS, and FOG as the vertex shader.
const char* const kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
#if FOG
in float vFog;
#endif
flat in float vFlat;
flat in vec4 vFlatColor;
uniform sampler2D uTexture;
#if SPOTS
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
flat in vec3 vFlatNormal;
flat in vec3 vFlatLight;
uniform int uSpotCount;
uniform vec4 uSpotPosRange[4];   // xyz position, w range
uniform vec4 uSpotDirCos[4];     // xyz direction, w cos(half angle); w = -2 for a point light
uniform vec4 uSpotColor[4];
#endif
#if FOG
uniform vec4 uFogColor;
#endif
out vec4 fragColor;
void main() {
    vec4 colour = vFlat > 0.5 ? vFlatColor : vColor;
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * colour;
#else
    vec4 base = colour;
#endif
#if SPOTS
    vec3 light = vFlat > 0.5 ? vFlatLight : vLight;
    vec3 n = normalize(vFlat > 0.5 ? vFlatNormal : vNormal);
    for (int i = 0; i < 4; ++i) {
        if (i >= uSpotCount) break;
        vec3 toLight = uSpotPosRange[i].xyz - vWorld;
        float d = length(toLight);
        float range = uSpotPosRange[i].w;
        if (d > range) continue;
        vec3 l = toLight / max(d, 1e-4);
        float cone = 1.0;
        if (uSpotDirCos[i].w > -1.5) {
            float c = dot(-l, normalize(uSpotDirCos[i].xyz));
            cone = smoothstep(uSpotDirCos[i].w, uSpotDirCos[i].w + 0.05, c);
        }
        float fall = 1.0 - d / range;
        light += uSpotColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * cone;
    }
    vec3 rgb = base.rgb * light;
#else
    vec3 rgb = base.rgb;  // the vertex colour carries the light
#endif
#if FOG
    fragColor = vec4(mix(rgb, uFogColor.rgb, vFog), base.a);
#else
    fragColor = vec4(rgb, base.a);
#endif
}
)";

const char* const kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vFlat;
flat in vec4 vFlatColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 colour = vFlat > 0.5 ? vFlatColor : vColor;
#if TEXTURED
    fragColor = texture(uTexture, vUv) * colour;
#else
    fragColor = colour;
#endif
}
)";

// Built with PER_FRAGMENT 1.
const char* const kBandsFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
flat in float vFlat;
flat in vec4 vFlatColor;
flat in vec3 vFlatLight;
uniform sampler2D uTexture;
uniform vec4 uBandColor[4];
uniform vec4 uBandLimit;   // world x where band i ends
out vec4 fragColor;
void main() {
    // The first band whose limit lies right of this point colours it; past all four limits
    // the wrapping keeps its own colour.
    vec4 colour = vFlat > 0.5 ? vFlatColor : vColor;
    vec3 light = vFlat > 0.5 ? vFlatLight : vLight;
    vec4 band = colour;
    if (vWorld.x <= uBandLimit.x) band = uBandColor[0];
    else if (vWorld.x <= uBandLimit.y) band = uBandColor[1];
    else if (vWorld.x <= uBandLimit.z) band = uBandColor[2];
    else if (vWorld.x <= uBandLimit.w) band = uBandColor[3];
    vec4 base = texture(uTexture, vUv) * vec4(band.rgb, colour.a);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* const kSkyVertex = R"(
out vec2 vPos;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vPos = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vPos;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    // A soft gradient: pale at the horizon, deeper above.
    float t = clamp(vPos.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 horizon = min(uTint.rgb * 2.0 + vec3(0.25, 0.22, 0.18), vec3(1.0));
    vec3 zenith = min(uTint.rgb * 1.6, vec3(1.0)) * vec3(0.55, 0.75, 1.1);
    fragColor = vec4(mix(horizon, zenith, t * t), 1.0);
}
)";

const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;   // in the canvas plane
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;                  // canvas plane to clip space
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace eng::sdl::shaders
