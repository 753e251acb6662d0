// Screenshot: the picture of a level that the community shows beside its name, as a JPEG.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace engine {
class Camera;
}

namespace DrawPuzzle3DGame::Editor {

/// Renders a level preview into a JPEG of at most MAX_BYTES. With a drawing renderer and a camera that
/// shows the level, the camera is rendered offscreen into a SIZE x SIZE target; otherwise (headless runs,
/// no level scene) the level text is drawn as a flat sketch: platforms and items as boxes in palette
/// colours, the character as a disc. The last picture is kept until Reset (one picture per level).
/// Main thread only.
class Screenshot {
public:
    static constexpr int SIZE = 512;
    static constexpr int QUALITY = 75;
    /// Below the server's bound of 512 KiB, so a picture is never refused for its size.
    static constexpr size_t MAX_BYTES = 256 * 1024;

    /// The JPEG of `levelText`, seen through `camera` when it can be rendered; `callback(ok, bytes)` runs
    /// at once. A kept picture is given again without rendering. False and no bytes when the text cannot
    /// be read and there is no camera.
    void Shoot(std::string_view levelText, engine::Camera* camera,
               const std::function<void(bool, const std::string&)>& callback);
    /// Forgets the kept picture.
    void Reset() { cachedData.clear(); }
    bool HasPicture() const { return !cachedData.empty(); }

    /// The flat sketch of a level text; an empty image when the text cannot be read.
    static engine::Image Sketch(std::string_view levelText, int width, int height);
    /// JPEG bytes of at most MAX_BYTES: QUALITY first, lower qualities when the picture is too large;
    /// empty when even the lowest does not fit.
    static std::string Encode(const engine::Image& image);

private:
    std::string cachedData;
};

}  // namespace DrawPuzzle3DGame::Editor
