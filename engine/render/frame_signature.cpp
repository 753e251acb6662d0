// The frame signature: a running 64-bit hash over the state each draw reads.
#include "engine/render/frame_signature.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// FNV-1a over the bytes given, in order.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            state ^= bytes[i];
            state *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    /// Which object (not its contents): its address.
    void Identity(const void* object) { Add(reinterpret_cast<uintptr_t>(object)); }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    template <typename T>
    void Add(const std::vector<T>& values) {
        Add(values.size());
        if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
    }
    uint64_t Value() const { return state; }

private:
    uint64_t state = 14695981039346656037ull;
};

// A mesh's contents hashed once per version: meshes rebuilt each frame (the UI's runs) are hashed each
// frame, shared shapes only once.
uint64_t MeshContents(const Mesh& mesh) {
    struct Known {
        uint64_t version = 0;
        uint64_t hash = 0;
    };
    static std::unordered_map<uint64_t, Known> known;
    Known& entry = known[mesh.Id()];
    if (entry.version != mesh.Version()) {
        Hasher h;
        h.Add(mesh.Vertices());
        h.Add(mesh.Triangles());
        h.Add(mesh.Normals());
        h.Add(mesh.Colors());
        h.Add(mesh.UV());
        entry = {mesh.Version(), h.Value()};
    }
    // Ids are never reused, so entries of meshes gone only cost memory; drop them all now and then.
    if (known.size() > 4096) known.clear();
    return entry.hash;
}

void AddTexture(Hasher& h, const Texture2D* texture) {
    h.Identity(texture);
    if (texture) h.Add(texture->Version());
}

// Where a shape's corners land on the camera's target, in pixels (a corner behind the eye counts its
// exact numbers in the hash instead).
void AddPlacement(Hasher& h, std::vector<float>& corners, const Matrix4x4& toClip, const Rect& pixels,
                  const Vector3& min, const Vector3& max) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                            (corner & 4) ? max.z : min.z);
        const Vector4 clip = toClip * Vector4(local.x, local.y, local.z, 1);
        if (!(clip.w > 1e-6f)) {
            h.Add(clip);
            continue;
        }
        corners.push_back((clip.x / clip.w * 0.5f + 0.5f) * pixels.width);
        corners.push_back((clip.y / clip.w * 0.5f + 0.5f) * pixels.height);
    }
}

void AddItem(Hasher& h, std::vector<float>& corners, const DrawItem& item, const Matrix4x4& viewProjection,
             const Rect& pixels) {
    const Renderable& r = *item.renderable;
    h.Identity(&r);
    h.Add(item.kind);
    h.Add(item.queue);
    h.Add(item.layerRank);
    h.Add(item.order);
    const Matrix4x4& world = r.GetGameObject().GetTransform().LocalToWorldMatrix();
    switch (item.kind) {
        case RenderKind::MESH: {
            const auto& mesh = static_cast<const MeshRenderer&>(r);
            if (mesh.mesh && !mesh.mesh->Vertices().empty()) {
                const Bounds& bounds = mesh.mesh->GetBounds();
                AddPlacement(h, corners, viewProjection * world, pixels, bounds.Min(), bounds.Max());
            } else {
                h.Add(world);
            }
            break;
        }
        case RenderKind::SPRITE: {
            Vector2 min, max;
            static_cast<const SpriteRenderer&>(r).LocalRect(min, max);
            AddPlacement(h, corners, viewProjection * world, pixels, {min.x, min.y, 0}, {max.x, max.y, 0});
            break;
        }
        default:
            h.Add(world);
            break;
    }
    switch (item.kind) {
        case RenderKind::MESH: {
            const auto& mesh = static_cast<const MeshRenderer&>(r);
            h.Identity(mesh.mesh.get());
            if (mesh.mesh) h.Add(MeshContents(*mesh.mesh));
            const Material& m = mesh.material;
            h.Add(m.color);
            AddTexture(h, m.texture.get());
            h.Add(m.textureOffset);
            h.Add(m.textureScale);
            h.Add(m.renderQueue);
            h.Add(m.lit);
            break;
        }
        case RenderKind::SPRITE: {
            const auto& sprite = static_cast<const SpriteRenderer&>(r);
            AddTexture(h, sprite.sprite.texture.get());
            h.Add(sprite.sprite.region);
            h.Add(sprite.sprite.pivot);
            h.Add(sprite.sprite.pixelsPerUnit);
            h.Add(sprite.sprite.border);
            h.Add(sprite.color);
            h.Add(sprite.flipX);
            h.Add(sprite.flipY);
            h.Add(sprite.drawMode);
            h.Add(sprite.size);
            break;
        }
        case RenderKind::LINE: {
            const auto& line = static_cast<const LineRenderer&>(r);
            h.Add(line.positions);
            h.Add(line.useWorldSpace);
            h.Add(line.width);
            h.Add(line.color);
            h.Add(line.endColor);
            break;
        }
        case RenderKind::TEXT: {
            const auto& label = static_cast<const TextLabel&>(r);
            h.Add(label.text);
            h.Add(label.font);
            h.Add(label.fontSize);
            h.Add(label.pixelsPerUnit);
            h.Add(label.lineSpacing);
            h.Add(label.color);
            h.Add(label.alignment);
            break;
        }
    }
}

}  // namespace

FrameSignature FrameSignature::Of(const std::vector<CameraPass>& passes) {
    FrameSignature signature;
    Hasher h;
    h.Add(Screen::Width());
    h.Add(Screen::Height());
    h.Add(Screen::DrawableWidth());
    h.Add(Screen::DrawableHeight());
    h.Add(Screen::PlayX());
    h.Add(Screen::PlayY());
    const LightingState light = LightingState::Current();
    h.Add(light.direction);
    h.Add(light.color);
    h.Add(light.ambient);
    for (const CameraPass& pass : passes) {
        const Camera& camera = *pass.camera;
        h.Identity(&camera);
        h.Add(camera.WorldToCameraMatrix());
        h.Add(camera.ProjectionMatrix());
        h.Add(camera.clearFlags);
        h.Add(camera.backgroundColor);
        h.Add(camera.PixelRect());
        h.Identity(camera.targetTexture.get());
        h.Add(pass.items.size());
        h.Add(pass.opaqueCount);
        const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        const Rect pixels = camera.PixelRect();
        for (const DrawItem& item : pass.items)
            AddItem(h, signature.corners, item, viewProjection, pixels);
    }
    signature.state = h.Value();
    return signature;
}

bool FrameSignature::LooksLike(const FrameSignature& shown, float pixels) const {
    if (state != shown.state || corners.size() != shown.corners.size()) return false;
    for (size_t i = 0; i < corners.size(); ++i)
        if (std::abs(corners[i] - shown.corners[i]) >= pixels) return false;
    return true;
}

}  // namespace engine
