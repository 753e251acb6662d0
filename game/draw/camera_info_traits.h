// How a camera preset is read from data, for every component that holds a table of them.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "game/draw/camera_info.h"

namespace engine {

/// A camera preset in data: {"name": "Near", "position": [x, y], "zoomSize": 4}.
template <>
struct FieldTraits<DrawPuzzle3DGame::Editor::CameraInfo> : NoRemap {
    static bool Read(const Json& j, DrawPuzzle3DGame::Editor::CameraInfo& v, FieldReader& r,
                     const std::string& p) {
        if (!j.is_object()) return r.Fail(p, "an object with \"name\", \"position\" and \"zoomSize\"");
        if (j.contains("name") && !FieldTraits<std::string>::Read(j["name"], v.name, r, p + "/name"))
            return false;
        if (j.contains("position") &&
            !FieldTraits<Vector2>::Read(j["position"], v.position, r, p + "/position"))
            return false;
        if (!j.contains("zoomSize")) return r.Fail(p + "/zoomSize", "a number");
        if (!FieldTraits<float>::Read(j["zoomSize"], v.zoomSize, r, p + "/zoomSize")) return false;
        if (!(v.zoomSize > 0)) return r.Fail(p + "/zoomSize", "a size above 0");
        return true;
    }
};

}  // namespace engine
