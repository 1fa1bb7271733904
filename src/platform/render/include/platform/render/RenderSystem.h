// RenderSystem: the renderer's part in the frame. It resolves the cameras, meshes, texts and 2D
// layers of the current world into a RenderFrame and hands it to a backend.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/render/RenderFrame.h"

namespace cb {

class World;

// Where frames go. The headless backend (the default) only keeps the last frame; the windowed one
// draws it with OpenGL and presents it.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void Present(const RenderFrame& frame) = 0;
    // The last presented frame as RGBA rows, top row first; false when the backend has no pixels.
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
        (void)width, (void)height, (void)rgba;
        return false;
    }
};

class HeadlessBackend : public RenderBackend {
  public:
    void Present(const RenderFrame& frame) override { presented_++, (void)frame; }
    int presentedFrames() const { return presented_; }

  private:
    int presented_ = 0;
};

class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = std::make_unique<HeadlessBackend>());
    ~RenderSystem() override;

    int order() const override { return 100; }  // after the physics, so debug shapes are current
    void OnRender() override;
    void OnAfterGUI() override;

    // The last complete frame (after OnAfterGUI) and the one being built.
    const RenderFrame& lastFrame() const { return last_; }
    RenderBackend& backend() { return *backend_; }
    // Replaces the backend (the window puts its GL backend into a world made headless).
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Builds the 3D part of a frame for the current world at a screen size (no 2D layers).
    static RenderFrame BuildScene(int width, int height);
    // Writes the last presented frame to a PNG; false with `error` when the backend has no pixels
    // or the file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

  private:
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame building_;
    RenderFrame last_;
};

// Registers the renderer's component types (Camera, Light, MeshRenderer, TextMesh) and enums
// with the engine's type registry, so scenes can use them, and the game's named materials
// (GameMaterials.h).
void RegisterRenderComponents();

// PNG writing of RGBA rows (top row first); false with `error` when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace cb
