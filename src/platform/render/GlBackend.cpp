// GlBackend: cameras, sky, lit meshes, world text, debug lines and the 2D lists through OpenGL.
#include "GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "GlShaders.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace cb {

namespace {
constexpr std::uint64_t kTextureIdleFrames = 600;

Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 inv = model.inverse();
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.at(r, c) = inv.at(c, r);
    return t;
}

void Mat3(const Matrix4x4& m, float out[9]) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = m.at(r, c);
}

// Pixels (top-left origin, y down) to clip space.
Matrix4x4 PixelProjection(int width, int height) {
    Matrix4x4 m;
    m.at(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
    m.at(1, 1) = -2.0f / static_cast<float>(std::max(height, 1));
    m.at(0, 3) = -1.0f;
    m.at(1, 3) = 1.0f;
    return m;
}

// One float attribute of an interleaved vertex: its component count and its byte offset.
struct FloatAttrib {
    GLint components;
    std::size_t offset;
};

// Enables the attributes of the bound vertex array at locations 0, 1, 2... in the order given;
// each program binds its attribute names to locations in that same order.
void SetFloatAttribs(const Gl& gl, GLsizei stride, std::initializer_list<FloatAttrib> attribs) {
    GLuint location = 0;
    for (const FloatAttrib& a : attribs) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<void*>(a.offset));
        ++location;
    }
}
}  // namespace

GLint GlBackend::Program::U(const char* name) {
    auto it = uniforms.find(name);
    return it == uniforms.end() ? -1 : it->second;
}

std::unique_ptr<GlBackend> GlBackend::Create(bool embedded, std::string* error) {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->Init(embedded, error)) return nullptr;
    return backend;
}

GlBackend::~GlBackend() {
    for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.name);
    for (MeshBuffers& m : meshes_) {
        gl_.DeleteBuffers(1, &m.vbo);
        gl_.DeleteBuffers(1, &m.ibo);
        gl_.DeleteVertexArrays(1, &m.vao);
    }
    GLuint buffers[] = {skyVbo_, flatVbo_, flatIbo_};
    gl_.DeleteBuffers(3, buffers);
    GLuint arrays[] = {skyVao_, flatVao_};
    gl_.DeleteVertexArrays(2, arrays);
    for (Program* p : {&mesh_, &sky_, &flat_, &shadow_}) gl_.DeleteProgram(p->id);
    if (shadowFbo_) gl_.DeleteFramebuffers(1, &shadowFbo_);
    if (surfaceArray_) gl_.DeleteTextures(1, &surfaceArray_);
    if (shadowMap_) gl_.DeleteTextures(1, &shadowMap_);
}

std::string GlBackend::rendererName() const {
    auto text = [this](GLenum which) {
        const GLubyte* s = gl_.GetString(which);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

bool GlBackend::BuildProgram(Program& p, const char* vs, const char* fs,
                             std::initializer_list<const char*> attributes, std::string* error) {
    std::string header = embedded_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    auto compile = [&](GLenum type, const char* body) -> GLuint {
        std::string source = header + body;
        const char* text = source.c_str();
        GLuint s = gl_.CreateShader(type);
        gl_.ShaderSource(s, 1, &text, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
            if (error) *error = std::string("shader does not compile: ") + log;
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = v ? compile(GL_FRAGMENT_SHADER, fs) : 0;
    if (!v || !f) return false;
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, v);
    gl_.AttachShader(p.id, f);
    GLuint index = 0;
    for (const char* a : attributes) gl_.BindAttribLocation(p.id, index++, a);
    gl_.LinkProgram(p.id);
    gl_.DeleteShader(v);
    gl_.DeleteShader(f);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        return false;
    }
    for (const char* u : {"uModel",        "uViewProjection", "uNormalMatrix",
                          "uUvTransform",  "uTexture",        "uColor",
                          "uLit",          "uLightDirection", "uLightColor",
                          "uAmbientSky",   "uAmbientGround",  "uCameraPosition",
                          "uFog",          "uFogColor",       "uInverseViewProjection",
                          "uSkyTop",       "uSkyHorizon",     "uGround",
                          "uTransform",    "uShadowMap",      "uLightViewProjection",
                          "uShadows",      "uSurfaces",       "uSurface",
                          "uSurfaceTiling"})
        p.uniforms[u] = gl_.GetUniformLocation(p.id, u);
    return true;
}

bool GlBackend::Init(bool embedded, std::string* error) {
    embedded_ = embedded;
    std::string missing;
    if (!gl_.Load(&missing)) {
        if (error) *error = "the OpenGL driver lacks " + missing;
        return false;
    }
    if (!BuildProgram(mesh_, shaders::kMeshVertex, shaders::kMeshFragment, {"aPosition", "aNormal", "aUv"},
                      error) ||
        !BuildProgram(sky_, shaders::kSkyVertex, shaders::kSkyFragment, {"aPosition"}, error) ||
        !BuildProgram(flat_, shaders::kFlatVertex, shaders::kFlatFragment, {"aPosition", "aUv", "aColor"},
                      error) ||
        !BuildProgram(shadow_, shaders::kShadowVertex, shaders::kShadowFragment, {"aPosition"}, error))
        return false;
    shadowsReady_ = InitShadows();
    meshU_ = {mesh_.U("uModel"), mesh_.U("uNormalMatrix"), mesh_.U("uUvTransform"),  mesh_.U("uColor"),
              mesh_.U("uLit"),   mesh_.U("uSurface"),      mesh_.U("uSurfaceTiling")};

    for (int i = 0; i < 6; ++i) {
        const Mesh& mesh = PrimitiveMesh(static_cast<PrimitiveType>(i));
        MeshBuffers& b = meshes_[i];
        gl_.GenVertexArrays(1, &b.vao);
        gl_.BindVertexArray(b.vao);
        gl_.GenBuffers(1, &b.vbo);
        gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                       mesh.vertices.data(), GL_STATIC_DRAW);
        gl_.GenBuffers(1, &b.ibo);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                       mesh.indices.data(), GL_STATIC_DRAW);
        SetFloatAttribs(gl_, static_cast<GLsizei>(sizeof(MeshVertex)),
                        {{3, offsetof(MeshVertex, position)},
                         {3, offsetof(MeshVertex, normal)},
                         {2, offsetof(MeshVertex, uv)}});
        b.count = static_cast<GLsizei>(mesh.indices.size());
    }

    const float sky[] = {-1, -1, 3, -1, -1, 3};  // one triangle over the whole viewport
    gl_.GenVertexArrays(1, &skyVao_);
    gl_.BindVertexArray(skyVao_);
    gl_.GenBuffers(1, &skyVbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    gl_.GenVertexArrays(1, &flatVao_);
    gl_.BindVertexArray(flatVao_);
    gl_.GenBuffers(1, &flatVbo_);
    gl_.GenBuffers(1, &flatIbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo_);
    SetFloatAttribs(
        gl_, static_cast<GLsizei>(sizeof(FlatVertex)),
        {{3, offsetof(FlatVertex, x)}, {2, offsetof(FlatVertex, u)}, {4, offsetof(FlatVertex, r)}});
    gl_.BindVertexArray(0);
    return true;
}

GLuint GlBackend::Bind(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    CachedTexture& c = textures_[texture->id()];
    c.lastUsed = frames_;
    if (!c.name) gl_.GenTextures(1, &c.name);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, c.name);
    if (c.revision != texture->revision()) {
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texture->pixels().data());
        GLint filter = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
        GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        if (texture->repeat) gl_.GenerateMipmap(GL_TEXTURE_2D);
        GLint minFilter = texture->repeat
                              ? (texture->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : filter;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        c.revision = texture->revision();
    }
    return c.name;
}

bool GlBackend::UploadSurfaces() {
    if (surfacesTried_) return surfaceArray_ != 0;
    surfacesTried_ = true;
    surfaces_ = SurfaceTextures::Shared();
    if (!surfaces_ || surfaces_->levels().empty()) return false;
    gl_.GenTextures(1, &surfaceArray_);
    gl_.ActiveTexture(GL_TEXTURE2);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& levels = surfaces_->levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        gl_.TexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(i), GL_RGBA8, levels[i].size, levels[i].size,
                       surfaces_->layerCount(), 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.ActiveTexture(GL_TEXTURE0);
    return true;
}

void GlBackend::ReleaseUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frames_ - it->second.lastUsed > kTextureIdleFrames) {
            gl_.DeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::Present(const RenderFrame& frame) {
    ++frames_;
    lastWidth_ = frame.width;
    lastHeight_ = frame.height;
    gl_.Viewport(0, 0, frame.width, frame.height);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The sun's shadows follow the first camera that draws the world (not an overlay camera).
    shadowsThisFrame_ = false;
    for (const CameraPass& pass : frame.passes)
        if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
            shadowsThisFrame_ = RenderShadowMap(frame, pass);
            break;
        }
    for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Viewport(0, 0, frame.width, frame.height);
    DrawList(frame.overlay, frame.width, frame.height);
    DrawList(frame.gui, frame.width, frame.height);
    gl_.Disable(GL_SCISSOR_TEST);
    ReleaseUnusedTextures();
}

namespace {
constexpr int kShadowMapSize = 2048;
}  // namespace

bool GlBackend::InitShadows() {
    gl_.GenTextures(1, &shadowMap_);
    gl_.BindTexture(GL_TEXTURE_2D, shadowMap_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &shadowFbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;  // without a depth target the world is drawn unshadowed
}

bool GlBackend::RenderShadowMap(const RenderFrame& frame, const CameraPass& pass) {
    const RenderSettings& s = frame.settings;
    bool sun = frame.lightColor.r + frame.lightColor.g + frame.lightColor.b > 0.0f;
    if (!shadowsReady_ || !s.shadows || !sun || s.shadowDistance <= 0.0f) return false;
    // An orthographic box along the light around the point the camera looks at.
    Matrix4x4 cameraToWorld = pass.view.inverse();
    Vector3 forward = cameraToWorld.MultiplyVector(Vector3(0, 0, 1)).normalized();
    Vector3 focus = pass.position + forward * (s.shadowDistance * 0.5f);
    Vector3 l = frame.lightDirection;
    const float depth = s.shadowDistance * 4.0f;
    Matrix4x4 lightView = Matrix4x4::TRS(focus - l * (depth * 0.5f),
                                         Quaternion::LookRotation(
                                             l, std::fabs(l.y) > 0.99f ? Vector3::forward() : Vector3::up()),
                                         Vector3::one())
                              .inverse();
    lightViewProjection_ = Matrix4x4::Orthographic(s.shadowDistance, 1.0f, 0.1f, depth) * lightView;

    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    gl_.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(2.0f, 4.0f);
    gl_.UseProgram(shadow_.id);
    gl_.UniformMatrix4fv(shadow_.U("uViewProjection"), 1, GL_FALSE, lightViewProjection_.m);
    for (const MeshDraw& d : pass.meshes) {
        if (d.material->transparent() || !d.material->lit) continue;
        gl_.UniformMatrix4fv(shadow_.U("uModel"), 1, GL_FALSE, d.model.m);
        const MeshBuffers& b = meshes_[static_cast<int>(d.mesh)];
        gl_.BindVertexArray(b.vao);
        gl_.DrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
    }
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, frame.width, frame.height);
    return true;
}

void GlBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    const Rect& r = pass.pixelRect;
    if (r.width <= 0 || r.height <= 0) return;
    auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    auto w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    gl_.Viewport(x, y, w, h);
    gl_.Scissor(x, y, w, h);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            DrawSky(frame, pass);
            break;
        case CameraClearFlags::SolidColor:
            gl_.ClearColor(pass.backgroundColor.r, pass.backgroundColor.g, pass.backgroundColor.b, 1.0f);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    DrawMeshes(frame, pass);
    DrawTexts(pass);
    DrawLines(pass);
}

void GlBackend::DrawSky(const RenderFrame& frame, const CameraPass& pass) {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gl_.UseProgram(sky_.id);
    Matrix4x4 inv = (pass.projection * pass.view).inverse();
    gl_.UniformMatrix4fv(sky_.U("uInverseViewProjection"), 1, GL_FALSE, inv.m);
    const RenderSettings& s = frame.settings;
    gl_.Uniform3f(sky_.U("uSkyTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
    gl_.Uniform3f(sky_.U("uSkyHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
    gl_.Uniform3f(sky_.U("uGround"), s.ground.r, s.ground.g, s.ground.b);
    gl_.BindVertexArray(skyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::DrawMeshes(const RenderFrame& frame, const CameraPass& pass) {
    gl_.UseProgram(mesh_.id);
    Matrix4x4 vp = pass.projection * pass.view;
    gl_.UniformMatrix4fv(mesh_.U("uViewProjection"), 1, GL_FALSE, vp.m);
    gl_.Uniform1i(mesh_.U("uTexture"), 0);
    const RenderSettings& s = frame.settings;
    Vector3 l = frame.lightDirection;
    gl_.Uniform3f(mesh_.U("uLightDirection"), l.x, l.y, l.z);
    gl_.Uniform3f(mesh_.U("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    const Color& a = s.ambientLight;
    gl_.Uniform3f(mesh_.U("uAmbientSky"), a.r * 1.1f, a.g * 1.1f, a.b * 1.15f);
    gl_.Uniform3f(mesh_.U("uAmbientGround"), a.r * 0.7f, a.g * 0.68f, a.b * 0.62f);
    gl_.Uniform3f(mesh_.U("uCameraPosition"), pass.position.x, pass.position.y, pass.position.z);
    bool fog = s.fog && pass.clearFlags != CameraClearFlags::Depth;
    gl_.Uniform4f(mesh_.U("uFog"), s.fogStart, s.fogEnd, fog ? 1.0f : 0.0f, 0.0f);
    gl_.Uniform3f(mesh_.U("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    gl_.Uniform1i(mesh_.U("uShadows"), shadowsThisFrame_ ? 1 : 0);
    gl_.Uniform1i(mesh_.U("uShadowMap"), 1);
    gl_.UniformMatrix4fv(mesh_.U("uLightViewProjection"), 1, GL_FALSE, lightViewProjection_.m);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, shadowMap_);
    const bool surfaces = s.surfaces && UploadSurfaces();
    gl_.Uniform1i(mesh_.U("uSurfaces"), 2);
    gl_.ActiveTexture(GL_TEXTURE2);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces ? surfaceArray_ : 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // Meshes wind clockwise seen from outside, in a left-handed world (see Mesh.h).
    gl_.FrontFace(GL_CW);
    for (const MeshDraw& d : pass.meshes) {
        const Material& m = *d.material;
        bool blend = m.transparent();
        if (blend) {
            gl_.Enable(GL_BLEND);
            gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl_.DepthMask(GL_FALSE);
        } else {
            gl_.Disable(GL_BLEND);
            gl_.DepthMask(GL_TRUE);
        }
        // Flat shapes are seen from both sides.
        if (d.mesh == PrimitiveType::Quad || d.mesh == PrimitiveType::Plane)
            gl_.Disable(GL_CULL_FACE);
        else
            gl_.Enable(GL_CULL_FACE);
        gl_.UniformMatrix4fv(meshU_.model, 1, GL_FALSE, d.model.m);
        float n[9];
        Mat3(NormalMatrix(d.model), n);
        gl_.UniformMatrix3fv(meshU_.normalMatrix, 1, GL_FALSE, n);
        gl_.Uniform4f(meshU_.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                      m.mainTextureOffset.y);
        gl_.Uniform4f(meshU_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        gl_.Uniform1i(meshU_.lit, m.lit ? 1 : 0);
        int layer = surfaces && !m.surface.empty() ? surfaces_->LayerOf(m.surface) : -1;
        gl_.Uniform1i(meshU_.surface, layer);
        if (layer >= 0) gl_.Uniform1f(meshU_.surfaceTiling, m.surfaceTiling);
        Bind(m.mainTexture.get());
        const MeshBuffers& b = meshes_[static_cast<int>(d.mesh)];
        gl_.BindVertexArray(b.vao);
        gl_.DrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
    }
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_CULL_FACE);
}

void GlBackend::DrawTexts(const CameraPass& pass) {
    if (pass.texts.empty()) return;
    gl_.UseProgram(flat_.id);
    gl_.Uniform1i(flat_.U("uTexture"), 0);
    Matrix4x4 vp = pass.projection * pass.view;
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    for (const TextDraw& t : pass.texts) {
        Font& font = t.bold ? *Font::Bold() : *Font::Default();
        const auto px = static_cast<float>(std::max(t.fontSize, 8));
        const float em = 1.0f / px;  // text-plane units per pixel
        float width = font.LineWidth(t.text, px);
        float pen = t.alignment == TextAlignment::Left    ? 0.0f
                    : t.alignment == TextAlignment::Right ? -width
                                                          : -width / 2;
        // The middle of the capitals sits on the object's origin.
        float baseline = -font.Ascent(px) * 0.35f;
        std::map<int, std::vector<FlatVertex>> byPage;
        std::vector<FlatVertex> shadow;
        char32_t prev = 0;
        for (std::size_t pos = 0; pos < t.text.size();) {
            char32_t c = NextCodepoint(t.text, pos);
            if (prev) pen += font.Kerning(prev, c, px);
            const GlyphQuad& g = font.Glyph(c, static_cast<int>(px));
            if (g.page >= 0) {
                float x0 = (pen + g.box.x) * em, x1 = (pen + g.box.xMax()) * em;
                float y0 = -(baseline + g.box.y) * em, y1 = -(baseline + g.box.yMax()) * em;
                auto& v = byPage[g.page];
                auto quad = [&](std::vector<FlatVertex>& out, float dx, float dy, Color col) {
                    FlatVertex a{x0 + dx, y0 + dy, 0, g.uv.x, g.uv.y, col.r, col.g, col.b, col.a};
                    FlatVertex b{x1 + dx, y0 + dy, 0, g.uv.xMax(), g.uv.y, col.r, col.g, col.b, col.a};
                    FlatVertex cc{x1 + dx, y1 + dy, 0, g.uv.xMax(), g.uv.yMax(), col.r, col.g, col.b, col.a};
                    FlatVertex d{x0 + dx, y1 + dy, 0, g.uv.x, g.uv.yMax(), col.r, col.g, col.b, col.a};
                    out.insert(out.end(), {a, b, cc, a, cc, d});
                };
                quad(v, 0.04f, -0.04f, Color(0, 0, 0, 0.6f * t.color.a));
                quad(v, 0.0f, 0.0f, t.color);
            }
            pen += g.advance;
            prev = c;
        }
        Matrix4x4 mvp = vp * t.model;
        gl_.UniformMatrix4fv(flat_.U("uTransform"), 1, GL_FALSE, mvp.m);
        if (t.alwaysOnTop)
            gl_.Disable(GL_DEPTH_TEST);
        else
            gl_.Enable(GL_DEPTH_TEST);
        for (auto& [page, vertices] : byPage) {
            Bind(font.pages()[static_cast<std::size_t>(page)].get());
            DrawFlat(vertices, nullptr, GL_TRIANGLES);
        }
    }
    gl_.DepthMask(GL_TRUE);
}

void GlBackend::DrawLines(const CameraPass& pass) {
    if (pass.lines.empty()) return;
    std::vector<FlatVertex> v;
    v.reserve(pass.lines.size() * 2);
    for (const DebugLine& l : pass.lines) {
        v.push_back({l.from.x, l.from.y, l.from.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
        v.push_back({l.to.x, l.to.y, l.to.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    gl_.UseProgram(flat_.id);
    Matrix4x4 vp = pass.projection * pass.view;
    gl_.UniformMatrix4fv(flat_.U("uTransform"), 1, GL_FALSE, vp.m);
    gl_.Uniform1i(flat_.U("uTexture"), 0);
    Bind(nullptr);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    DrawFlat(v, nullptr, GL_LINES);
}

void GlBackend::DrawList(const DrawList2D& list, int width, int height) {
    if (list.batches().empty()) return;
    gl_.UseProgram(flat_.id);
    Matrix4x4 proj = PixelProjection(width, height);
    gl_.UniformMatrix4fv(flat_.U("uTransform"), 1, GL_FALSE, proj.m);
    gl_.Uniform1i(flat_.U("uTexture"), 0);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.Enable(GL_SCISSOR_TEST);
    std::vector<FlatVertex> vertices;
    vertices.reserve(list.vertices().size());
    for (const Vertex2D& v : list.vertices())
        vertices.push_back(
            {v.position.x, v.position.y, 0, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    gl_.BindVertexArray(flatVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                   list.indices().data(), GL_STREAM_DRAW);
    for (const DrawBatch2D& b : list.batches()) {
        if (b.indexCount == 0) continue;
        const Rect& c = b.clip;
        gl_.Scissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(height - c.yMax())),
                    static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
        Bind(b.texture);
        gl_.DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
}

void GlBackend::DrawFlat(const std::vector<FlatVertex>& vertices, const std::vector<std::uint32_t>* indices,
                         GLenum mode) {
    gl_.BindVertexArray(flatVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    if (indices) {
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo_);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices->size() * sizeof(std::uint32_t)), indices->data(),
                       GL_STREAM_DRAW);
        gl_.DrawElements(mode, static_cast<GLsizei>(indices->size()), GL_UNSIGNED_INT, nullptr);
    } else {
        gl_.DrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    }
}

bool GlBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    width = lastWidth_;
    height = lastHeight_;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no use for alpha
    return true;
}

}  // namespace cb
