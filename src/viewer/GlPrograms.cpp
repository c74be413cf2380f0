/*
 * Holds the GLSL text of the back end's shaders and builds a program from each vertex and fragment
 * pair. The sky, lens and dim programs share one vertex shader that needs no buffers; the others
 * read attributes at fixed locations, which must match the vertex arrays bound for them. Uniform
 * names here are the strings GlRenderBackend passes to `GlProgram::Set`, and a name changed on one
 * side only is ignored without an error. Build failures are gathered in `error_` rather than
 * stopping the constructor.
 */
#include "viewer/GlPrograms.h"

namespace {

// One triangle over the whole target, from the vertex index alone.
const char* const kWholeTargetVertex = R"(
out vec2 clipXY;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    clipXY = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Each pixel finds its world direction from the inverse of the view's rotation and projection.
const char* const kSkyFragment = R"(
in vec2 clipXY;
out vec4 colour;
uniform mat4 clipToWorld;
uniform samplerCube targetSky;
uniform samplerCube currentSky;
uniform float blend;
uniform vec4 tint;
uniform float exposure;
void main() {
    vec4 nearPoint = clipToWorld * vec4(clipXY, -1.0, 1.0);
    vec4 farPoint = clipToWorld * vec4(clipXY, 1.0, 1.0);
    vec3 direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    vec3 sky = mix(texture(targetSky, direction).rgb, texture(currentSky, direction).rgb, blend);
    colour = vec4(sky * tint.rgb * 2.0 * exposure, 1.0);
}
)";

const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
out vec2 textureUv;
uniform mat4 modelToClip;
uniform vec4 mainTexPlacement;
void main() {
    textureUv = uv * mainTexPlacement.xy + mainTexPlacement.zw;
    gl_Position = modelToClip * vec4(position, 1.0);
}
)";

// The alpha written here counts only when `SetBlending` has turned blending on; an opaque draw
// stores it unblended.
const char* const kUnlitFragment = R"(
in vec2 textureUv;
out vec4 colour;
uniform sampler2D mainTex;
uniform vec4 tint;
void main() {
    colour = texture(mainTex, textureUv) * tint;
}
)";

// Lighting is worked out in world space, so the position goes through the world on its way to clip
// space instead of using one combined matrix. The lightmap is read with the same mesh coordinates
// as the main texture, under a placement of its own. `mat3` drops the translation part of
// `normalToWorld`, which must not act on a direction.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 textureUv;
out vec2 lightmapUv;
uniform mat4 modelToWorld;
uniform mat4 normalToWorld;
uniform mat4 worldToClip;
uniform vec4 mainTexPlacement;
uniform vec4 lightmapPlacement;
void main() {
    vec4 world = modelToWorld * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(normalToWorld) * normal;
    textureUv = uv * mainTexPlacement.xy + mainTexPlacement.zw;
    lightmapUv = uv * lightmapPlacement.xy + lightmapPlacement.zw;
    gl_Position = worldToClip * world;
}
)";

// Diffuse light: the ambient light plus each light by the angle it falls in at, fading
// with distance up to its range (and for spots towards the cone's edge); a lightmapped
// object takes its light from its lightmap instead.
const char* const kLitFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 textureUv;
in vec2 lightmapUv;
out vec4 colour;
uniform sampler2D mainTex;
uniform sampler2D lightmap;
uniform int lightmapped;
uniform vec4 tint;
uniform vec4 emission;
uniform vec4 ambient;
uniform vec3 viewPosition;
uniform int lightCount;
uniform vec4 lightPosition[8];
uniform vec4 lightColour[8];
uniform vec4 lightSpot[8];
void main() {
    vec4 albedo = texture(mainTex, textureUv) * tint;
    vec3 n = normalize(worldNormal);
    if (dot(n, viewPosition - worldPosition) < 0.0) n = -n;
    vec3 light;
    if (lightmapped != 0) {
        light = texture(lightmap, lightmapUv).rgb;
    } else {
        light = ambient.rgb;
        for (int i = 0; i < 8; ++i) {
            if (i >= lightCount) break;
            vec3 toLight = lightPosition[i].xyz;
            float fade = 1.0;
            if (lightPosition[i].w != 0.0) {
                vec3 d = lightPosition[i].xyz - worldPosition;
                float x = dot(d, d) / (lightColour[i].a * lightColour[i].a);
                fade = x >= 1.0 ? 0.0 : (1.0 - x) / (1.0 + 25.0 * x);
                toLight = normalize(d);
                if (lightSpot[i].w > -1.5) {
                    float inside = dot(-toLight, lightSpot[i].xyz);
                    fade *= smoothstep(lightSpot[i].w, mix(lightSpot[i].w, 1.0, 0.2), inside);
                }
            }
            light += lightColour[i].rgb * max(dot(n, normalize(toLight)), 0.0) * fade;
        }
    }
    colour = vec4(albedo.rgb * light + emission.rgb, albedo.a);
}
)";

// Positions arrive in world space, already transformed on the CPU, hence no model matrix. The
// attribute layout is that of `LineStrip::Vertex` as the stream vertex array describes it, not
// that of a mesh copy.
const char* const kVertexColourVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 vertexColour;
layout(location = 2) in vec2 uv;
out vec4 shade;
out vec2 textureUv;
uniform mat4 worldToClip;
uniform vec4 mainTexPlacement;
void main() {
    shade = vertexColour;
    textureUv = uv * mainTexPlacement.xy + mainTexPlacement.zw;
    gl_Position = worldToClip * vec4(position, 1.0);
}
)";

// Texture, vertex colour and tint are multiplied, alpha included, so white is neutral for each of
// the three.
const char* const kVertexColourFragment = R"(
in vec4 shade;
in vec2 textureUv;
out vec4 colour;
uniform sampler2D mainTex;
uniform vec4 tint;
void main() {
    colour = texture(mainTex, textureUv) * shade * tint;
}
)";

// The reflection picture was drawn from the mirrored camera; "_ProjMatrix" takes a point
// of the mirror (its object space without scale) to where that picture shows it.
const char* const kMirrorVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
out vec2 textureUv;
out vec4 reflectionCoordinate;
uniform mat4 modelToClip;
uniform mat4 projMatrix;
uniform vec3 objectScale;
uniform vec4 mainTexPlacement;
void main() {
    textureUv = uv * mainTexPlacement.xy + mainTexPlacement.zw;
    reflectionCoordinate = projMatrix * vec4(position * objectScale, 1.0);
    gl_Position = modelToClip * vec4(position, 1.0);
}
)";

// `textureProj` divides xy by w for each pixel. Dividing in the vertex shader instead would bend
// the reflection across large triangles, since the quotient does not vary linearly over them.
const char* const kMirrorFragment = R"(
in vec2 textureUv;
in vec4 reflectionCoordinate;
out vec4 colour;
uniform sampler2D mainTex;
uniform sampler2D reflectionTex;
void main() {
    colour = texture(mainTex, textureUv) * textureProj(reflectionTex, reflectionCoordinate);
}
)";

// Uses the same `modelToClip * position` as the unlit shader, so the mask covers the very pixels
// the mesh itself covers.
const char* const kOutlineMaskVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 modelToClip;
void main() {
    gl_Position = modelToClip * vec4(position, 1.0);
}
)";

// The value never reaches the picture: `DrawMesh` switches colour writes off for this pass, and
// the stencil mark is its only result.
const char* const kOutlineMaskFragment = R"(
out vec4 colour;
void main() {
    colour = vec4(0.0);
}
)";

// The object grown by `width` pixels on the screen: each vertex moves outwards along the
// screen direction of its outline normal.
const char* const kOutlineFillVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in vec3 outlineNormal;
uniform mat4 modelToClip;
uniform float width;
uniform vec2 viewportSize;
void main() {
    vec4 clip = modelToClip * vec4(position, 1.0);
    vec4 pushed = modelToClip * vec4(position + outlineNormal * 0.01, 1.0);
    vec2 along = (pushed.xy / pushed.w - clip.xy / clip.w) * viewportSize;
    float pixels = length(along);
    vec2 direction = pixels > 1e-6 ? along / pixels : vec2(0.0);
    clip.xy += direction * width * 2.0 / viewportSize * clip.w;
    gl_Position = clip;
}
)";

// Drawn with blending on, so the alpha of `outlineColour` makes the outline translucent.
const char* const kOutlineFillFragment = R"(
out vec4 colour;
uniform vec4 outlineColour;
void main() {
    colour = outlineColour;
}
)";

// The barrel distortion that the viewer's lenses undo: each screen point shows the eye's
// picture further out from the lens centre, the more so the further out it lies; what
// falls outside the eye's picture stays black.
const char* const kLensFragment = R"(
in vec2 clipXY;
out vec4 colour;
uniform sampler2D eyePicture;
uniform vec2 windowSize;
uniform vec2 screenSize;
uniform vec2 lensCentre;
uniform float screenToLens;
uniform vec2 distortion;
uniform vec2 tangentExtent;
void main() {
    vec2 onScreen = gl_FragCoord.xy / windowSize * screenSize;
    vec2 tangent = (onScreen - lensCentre) / screenToLens;
    float r2 = dot(tangent, tangent);
    vec2 seen = tangent * (1.0 + distortion.x * r2 + distortion.y * r2 * r2);
    vec2 uv = seen / tangentExtent * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
        colour = vec4(0.0, 0.0, 0.0, 1.0);
    else
        colour = vec4(texture(eyePicture, uv).rgb, 1.0);
}
)";

// The brightness travels in alpha and works only together with the blend function set in
// `ApplyBrightness`, which multiplies the picture by it; the black itself is given factor zero.
const char* const kDimFragment = R"(
in vec2 clipXY;
out vec4 colour;
uniform float brightness;
void main() {
    colour = vec4(0.0, 0.0, 0.0, brightness);
}
)";

}  // namespace

// Needs a current GL context. Each program is tried even after another has failed, so `error_`
// names all the broken ones at once.
GlPrograms::GlPrograms(bool gles) {
    // The vertex shader turns indices 0, 1 and 2 into the corners (-1,-1), (3,-1) and (-1,3), a
    // triangle that covers the whole clip square. The tint is doubled in the fragment shader, so
    // 0.5 leaves the sky unchanged at exposure 1: 0.5 * 2 * 1 = 1. A `blend` of 0.25 takes three
    // quarters of `targetSky` and one quarter of `currentSky`.
    sky_ = Build(gles, "sky", kWholeTargetVertex, kSkyFragment);
    unlit_ = Build(gles, "unlit", kUnlitVertex, kUnlitFragment);
    // A light with position w of 0 is a direction and does not fade. Otherwise x is the squared
    // distance over the squared range held in the colour's alpha: at half the range x = 0.25 and
    // the fade is 0.75 / (1 + 6.25), about 0.10, and it reaches 0 at the full range. A spot w of
    // -1.5 or less means no cone; above that it is the cosine at the cone's edge. The arrays hold
    // eight lights, so `lightCount` beyond 8 has no effect.
    lit_ = Build(gles, "lit", kLitVertex, kLitFragment);
    vertexColour_ = Build(gles, "vertex colour", kVertexColourVertex, kVertexColourFragment);
    mirror_ = Build(gles, "mirror", kMirrorVertex, kMirrorFragment);
    outlineMask_ = Build(gles, "outline mask", kOutlineMaskVertex, kOutlineMaskFragment);
    // A width of 4 in a viewport 800 pixels wide moves a vertex by 4 * 2 / 800 = 0.01 of the clip
    // range, which spans 2 units, so by 4 pixels. Multiplying by `clip.w` cancels the later
    // perspective division and keeps the width the same at any depth. A normal pointing straight
    // along the view has no screen direction, and its vertex stays put.
    outlineFill_ = Build(gles, "outline fill", kOutlineFillVertex, kOutlineFillFragment);
    // With distortion (0.4, 0.8) and a tangent of length 0.5, r2 is 0.25 and the factor 1 + 0.1 +
    // 0.05 = 1.15, so the point shows what lies at 0.575. The lens axis, tangent 0, lands on the
    // middle of the eye's picture.
    lens_ = Build(gles, "lens", kWholeTargetVertex, kLensFragment);
    dim_ = Build(gles, "dim", kWholeTargetVertex, kDimFragment);
}

std::unique_ptr<GlProgram> GlPrograms::Build(bool gles, const char* name, const char* vertex, const char* fragment) {
    auto program = std::make_unique<GlProgram>(gles, vertex, fragment);
    // A failed program is still returned as an object, so the accessors can dereference their
    // pointers whatever happened; `error()` is the thing to check before drawing.
    if (!program->valid()) error_ += std::string(name) + " program: " + program->log();
    return program;
}
