// GlBackend: draws RenderFrames with OpenGL 3.3 core (the subset OpenGL ES 3 shares).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlFunctions.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SurfaceTextures.h"

namespace cb {

class Texture;

class GlBackend : public RenderBackend {
  public:
    // Needs a current GL context. Null with `error` when entry points or shaders are missing.
    static std::unique_ptr<GlBackend> Create(bool embedded, std::string* error);
    ~GlBackend() override;

    void Present(const RenderFrame& frame) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;

    std::string rendererName() const;
    // Blocks until every command given so far has been carried out (frame timings).
    void Finish() { gl_.Finish(); }

  private:
    struct FlatVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    struct CachedTexture {
        GLuint name = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Program {
        GLuint id = 0;
        std::map<std::string, GLint> uniforms;
        GLint U(const char* name);
    };

    GlBackend() = default;
    bool Init(bool embedded, std::string* error);
    bool BuildProgram(Program& p, const char* vs, const char* fs,
                      std::initializer_list<const char*> attributes, std::string* error);
    GLuint Bind(const Texture* texture);
    bool InitShadows();
    // Renders the sun's depth of the opaque meshes of `pass` around its camera; false when off.
    bool RenderShadowMap(const RenderFrame& frame, const CameraPass& pass);
    void DrawPass(const RenderFrame& frame, const CameraPass& pass);
    void DrawSky(const RenderFrame& frame, const CameraPass& pass);
    void DrawMeshes(const RenderFrame& frame, const CameraPass& pass);
    void DrawTexts(const CameraPass& pass);
    void DrawLines(const CameraPass& pass);
    void DrawList(const DrawList2D& list, int width, int height);
    void DrawFlat(const std::vector<FlatVertex>& vertices, const std::vector<std::uint32_t>* indices,
                  GLenum mode);
    void ReleaseUnusedTextures();
    // Uploads the surface pictures as a texture array with their mipmaps, once; false without them.
    bool UploadSurfaces();

    Gl gl_;
    bool embedded_ = false;
    Program mesh_, sky_, flat_, shadow_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    bool shadowsReady_ = false, shadowsThisFrame_ = false;
    Matrix4x4 lightViewProjection_;
    MeshBuffers meshes_[6];
    GLuint skyVao_ = 0, skyVbo_ = 0;
    GLuint flatVao_ = 0, flatVbo_ = 0, flatIbo_ = 0;
    // The mesh program's per-draw uniforms, looked up once instead of by name for every draw.
    struct MeshUniforms {
        GLint model = -1, normalMatrix = -1, uvTransform = -1, color = -1, lit = -1, surface = -1,
              surfaceTiling = -1;
    } meshU_;
    std::shared_ptr<const SurfaceTextures> surfaces_;
    GLuint surfaceArray_ = 0;
    bool surfacesTried_ = false;
    std::map<std::uint64_t, CachedTexture> textures_;
    std::uint64_t frames_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace cb
