// GlShaders: the renderer's GLSL programs, written in the subset GLSL 3.30 and GLSL ES 3.00 share.
#pragma once

namespace cb::shaders {

// Prefixed at run time with "#version 330 core" or "#version 300 es" and a precision line.

inline constexpr const char* kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform float uSurfaceTiling;
out vec3 vNormal;
out vec2 vUv;
out vec2 vSurfaceUv;
out vec3 vWorld;

// Surface pictures are laid on the face by the object's scaled size (its own axes, not the
// world's), picking the plane the face's normal is closest to.
vec2 SurfaceUv() {
    vec3 sized = aPosition * vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
    vec3 n = abs(aNormal);
    vec2 uv = n.x > n.y && n.x > n.z ? sized.zy : (n.y > n.z ? sized.xz : sized.xy);
    return vec2(uv.x, -uv.y) * uSurfaceTiling;
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vSurfaceUv = SurfaceUv();
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vSurfaceUv;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform highp sampler2DArray uSurfaces;
uniform int uSurface;  // layer of uSurfaces, or -1 for none
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // start, end, enabled, unused
uniform vec3 uFogColor;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform int uShadows;
out vec4 fragColor;

// 1 in the light, 0 in full shadow; four filtered taps soften the edge.
float Sunlight(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec4 clip = uLightViewProjection * vec4(vWorld, 1.0);
    vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uLightDirection), 0.0, 1.0);
    float bias = 0.0008 + 0.002 * slope;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    if (uSurface >= 0) base.rgb *= texture(uSurfaces, vec3(vSurfaceUv, float(uSurface))).rgb;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0) * Sunlight(n);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb = base.rgb * (ambient + uLightColor * diffuse);
    }
    if (uFog.z > 0.5) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Depth from the sun, for the shadow map.
inline constexpr const char* kShadowVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Nothing to output: the pipeline stores the interpolated depth by itself when no shader writes
// gl_FragDepth.
inline constexpr const char* kShadowFragment = R"(
void main() {
}
)";

// Expects corners already in clip space, so it needs no matrix. Setting z and w to 1 puts the sky
// at depth 1, the far plane; against a buffer cleared to 1 that passes GL_LEQUAL but not GL_LESS.
inline constexpr const char* kSkyVertex = R"(
in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 rgb;
    if (dir.y >= 0.0)
        rgb = mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.55));
    else
        rgb = mix(uSkyHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    fragColor = vec4(rgb, 1.0);
}
)";

// uTransform alone takes the position to clip space, so the caller's matrix decides which units
// the vertices are in.
inline constexpr const char* kFlatVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Colour and alpha are both multiplied, so a white texture leaves the vertex colour as it is.
inline constexpr const char* kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace cb::shaders
