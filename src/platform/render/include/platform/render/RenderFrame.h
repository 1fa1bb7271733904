// RenderFrame: what one frame draws, camera by camera, as the renderer resolved it. The headless
// backend keeps it for tests; the GL backend turns it into draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace cb {

struct MeshDraw {
    std::string objectName;
    int layer = 0;
    PrimitiveType mesh = PrimitiveType::Box;
    std::shared_ptr<const Material> material;
    Matrix4x4 model;
    float viewDepth = 0.0f;  // distance along the camera's forward, for sorting
};

struct TextDraw {
    std::string objectName;
    std::string text;
    Color color;
    bool bold = true;
    int fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    bool alwaysOnTop = false;
    // Places the text's local plane (x right, y up, 1 unit = 1 em) in the world.
    Matrix4x4 model;
};

struct CameraPass {
    std::string cameraName;
    float depth = 0.0f;
    Rect pixelRect;  // bottom-left origin
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    // Opaque draws front to back, then transparent ones back to front.
    std::vector<MeshDraw> meshes;
    std::vector<TextDraw> texts;
    std::vector<DebugLine> lines;

    const MeshDraw* FindMesh(const std::string& objectName) const;
};

struct RenderFrame {
    std::uint64_t frameNumber = 0;
    int width = 0;
    int height = 0;
    RenderSettings settings;
    // Direction the light travels (unit), its colour times intensity; no light: zero colour.
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::black();
    std::vector<CameraPass> passes;
    DrawList2D overlay;  // the widget layers, over every camera
    DrawList2D gui;      // the immediate-mode GUI, on top

    const CameraPass* FindPass(const std::string& cameraName) const;
};

}  // namespace cb
