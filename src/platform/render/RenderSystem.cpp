// RenderSystem: resolving the world into a RenderFrame (culling, sorting, 2D layers) each frame.
#include "platform/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "OverlayRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/GUI.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace cb {

// Turns the current World into a RenderFrame and hands it to a backend. Each frame needs OnRender
// first, which builds one pass per camera, lets the overlays draw and opens the GUI pass, and then
// OnAfterGUI, which closes that pass and presents the frame. In between, the GUI writes into
// building_; afterwards the finished frame is kept in last_. The per-renderer work is done once
// and shared by all cameras, while culling and sorting are done for each camera.
const MeshDraw* CameraPass::FindMesh(const std::string& objectName) const {
    for (const MeshDraw& m : meshes)
        if (m.objectName == objectName) return &m;
    return nullptr;
}

// Returns the first pass with that name, or null. The pointer refers into passes, so it is good
// until that vector changes.
const CameraPass* RenderFrame::FindPass(const std::string& cameraName) const {
    for (const CameraPass& p : passes)
        if (p.cameraName == cameraName) return &p;
    return nullptr;
}

namespace {
Matrix4x4 ModelMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// Conservative test of an axis-aligned box against the six planes of a view-projection.
bool BoxInFrustum(const Matrix4x4& vp, Vector3 min, Vector3 max) {
    for (int plane = 0; plane < 6; ++plane) {
        // Planes come in pairs per axis: 0 and 1 for x, 2 and 3 for y, 4 and 5 for z, which is
        // tested against a clip range of -w to w.
        int axis = plane / 2;
        float sign = (plane % 2) ? -1.0f : 1.0f;  // w + x >= 0, w - x >= 0, ...
        float a = vp.at(3, 0) + sign * vp.at(axis, 0), b = vp.at(3, 1) + sign * vp.at(axis, 1);
        float c = vp.at(3, 2) + sign * vp.at(axis, 2), d = vp.at(3, 3) + sign * vp.at(axis, 3);
        // The corner farthest along the plane normal.
        Vector3 p(a >= 0 ? max.x : min.x, b >= 0 ? max.y : min.y, c >= 0 ? max.z : min.z);
        // If even the farthest corner is outside, so is the whole box. For the plane x >= 0, a box
        // from -3 to -1 is tested at -1 and dropped, while one from -3 to 1 is tested at 1 and
        // kept. Only the sign counts, so the planes need no normalizing.
        if (a * p.x + b * p.y + c * p.z + d < 0.0f) return false;
    }
    return true;
}

// What every camera needs of a renderer, worked out once per frame.
struct PreparedMesh {
    // Not owned; the list lives just as long as one BuildScene call.
    const MeshRenderer* renderer;
    Matrix4x4 model;
    // The box around the mesh in world space, aligned to the world axes.
    Vector3 min, max;
};

std::vector<PreparedMesh> Prepare(const std::vector<MeshRenderer*>& renderers) {
    std::vector<PreparedMesh> out;
    out.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->enabled() || r->destroyPending()) continue;
        PreparedMesh p{r, ModelMatrix(*r->transform), {}, {}};
        const Mesh& m = PrimitiveMesh(r->mesh);
        // The three bits of corner choose max or min per axis: 5 is binary 101, so max x, min y,
        // max z. All eight are needed, because after a rotation any of them may be the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            Vector3 local((corner & 1) ? m.boundsMax.x : m.boundsMin.x,
                          (corner & 2) ? m.boundsMax.y : m.boundsMin.y,
                          (corner & 4) ? m.boundsMax.z : m.boundsMin.z);
            Vector3 w = p.model.MultiplyPoint3x4(local);
            // The first corner starts the box; starting from the initial {} would stretch it to a
            // point that is not part of the mesh.
            p.min = corner ? Vector3::Min(p.min, w) : w;
            p.max = corner ? Vector3::Max(p.max, w) : w;
        }
        out.push_back(p);
    }
    return out;
}

CameraPass BuildPass(const Camera& cam, const std::vector<PreparedMesh>& renderers,
                     const std::vector<TextMesh*>& texts) {
    CameraPass pass;
    pass.cameraName = cam.gameObject->name;
    pass.depth = cam.depth;
    pass.pixelRect = cam.pixelRect();
    pass.clearFlags = cam.clearFlags;
    pass.backgroundColor = cam.backgroundColor;
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.position = cam.transform->position();
    // A camera without any area still gets a pass with its settings, but no draws.
    if (pass.pixelRect.width <= 0 || pass.pixelRect.height <= 0) return pass;
    Matrix4x4 vp = pass.projection * pass.view;

    std::vector<MeshDraw> opaque, transparent;
    for (const PreparedMesh& p : renderers) {
        const MeshRenderer* r = p.renderer;
        if (!cam.Sees(r->gameObject->layer) || !BoxInFrustum(vp, p.min, p.max)) continue;
        MeshDraw d;
        d.objectName = r->gameObject->name;
        d.layer = r->gameObject->layer;
        d.mesh = r->mesh;
        d.material = r->sharedMaterial();
        d.model = p.model;
        // Depth is taken at the centre of the box. It grows away from the camera, which both sorts
        // and the text range test below depend on.
        d.viewDepth = pass.view.MultiplyPoint3x4((p.min + p.max) * 0.5f).z;
        (d.material->transparent() ? transparent : opaque).push_back(std::move(d));
    }
    // Near to far, so the depth test can reject hidden pixels early. The stable sort keeps equal
    // depths in the order they were found.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](auto& a, auto& b) { return a.viewDepth < b.viewDepth; });
    // Far to near, since blending needs what lies behind to be there already: depths 3, 8, 5 are
    // drawn as 8, 5, 3. For the same reason these follow the opaque meshes in the list.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](auto& a, auto& b) { return a.viewDepth > b.viewDepth; });
    pass.meshes = std::move(opaque);
    pass.meshes.insert(pass.meshes.end(), std::make_move_iterator(transparent.begin()),
                       std::make_move_iterator(transparent.end()));

    for (const TextMesh* t : texts) {
        if (!t->enabled() || t->text.empty() || !cam.Sees(t->gameObject->layer)) continue;
        Vector3 at = t->transform->position();
        Vector3 local = pass.view.MultiplyPoint3x4(at);
        // Judges the text by its anchor point alone, and by distance alone; text off to the side
        // stays in the list.
        if (local.z < cam.nearClipPlane || local.z > cam.farClipPlane) continue;
        TextDraw d;
        d.objectName = t->gameObject->name;
        d.text = t->text;
        d.color = t->color;
        d.bold = t->bold;
        d.fontSize = t->fontSize;
        d.alignment = t->alignment;
        d.alwaysOnTop = t->alwaysOnTop;
        // Takes over the camera's rotation, so the text lies parallel to the screen. This differs
        // per camera, so it cannot be prepared once as for the meshes.
        Quaternion facing = t->faceCamera ? cam.transform->rotation() : t->transform->rotation();
        float s = t->characterSize;
        // The size comes from characterSize; the object's own scale is not used.
        d.model = Matrix4x4::TRS(at, facing, Vector3(s, s, s));
        pass.texts.push_back(std::move(d));
    }
    return pass;
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // Keeps backend_ from ever being null, which OnAfterGUI and SaveScreenshot rely on. SetBackend
    // keeps the same rule.
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
}

RenderSystem::~RenderSystem() {
    // Ends a pass that may still be open, as it was given a pointer into building_.
    GUI::EndPass();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

RenderFrame RenderSystem::BuildScene(int width, int height) {
    RenderFrame frame;
    frame.frameNumber = static_cast<std::uint64_t>(Time::frameCount());
    frame.width = width;
    frame.height = height;
    frame.settings = RenderSettings::current();
    if (Light* light = Light::main()) {
        frame.lightDirection = light->transform->forward().normalized();
        Color c = light->color;
        // The intensity is folded into the colour: a channel of 1.0 at intensity 0.9 becomes 0.9.
        frame.lightColor =
            Color(c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1.0f);
    }
    World& world = World::Current();
    auto renderers = Prepare(world.FindObjectsOfType<MeshRenderer>());
    auto texts = world.FindObjectsOfType<TextMesh>();
    Camera* main = Camera::main();
    for (Camera* cam : Camera::allCameras()) frame.passes.push_back(BuildPass(*cam, renderers, texts));
    std::vector<DebugLine> lines = DebugDraw::TakeLines();
    if (!frame.passes.empty()) {
        // Debug lines go into a single pass, the main camera's if there is one by that name,
        // otherwise the first. The pointer holds because passes no longer grows.
        CameraPass* target = &frame.passes.front();
        for (CameraPass& p : frame.passes)
            if (main && p.cameraName == main->gameObject->name) target = &p;
        target->lines = std::move(lines);
    }
    return frame;
}

void RenderSystem::OnRender() {
    int w = Screen::width(), h = Screen::height();
    building_ = BuildScene(w, h);
    building_.overlay.Begin(w, h);
    std::vector<Overlay2D*> overlays = RegisteredOverlays();
    // Higher orders are drawn later and so on top; equal orders keep their order in the list. The
    // list is a local copy, so sorting does not reorder the registry.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Overlay2D* a, Overlay2D* b) { return a->overlayOrder() < b->overlayOrder(); });
    for (Overlay2D* o : overlays) o->DrawOverlay(building_.overlay);
    building_.gui.Begin(w, h);
    GUI::BeginPass(&building_.gui);
}

void RenderSystem::OnAfterGUI() {
    // Must come before the move below, since the GUI pass points into building_.
    GUI::EndPass();
    backend_->Present(building_);
    last_ = std::move(building_);
    building_ = RenderFrame();
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!backend_->ReadPixels(w, h, rgba)) {
        if (error) *error = "the renderer has no picture to save (headless)";
        return false;
    }
    return WritePng(path, w, h, rgba, error);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    // The cast comes before the multiplication, so a large picture does not overflow int. A 2 x 2
    // picture needs 16 bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        if (error) *error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace cb
