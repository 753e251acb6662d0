// The context a data file is read in: error reporting with file and JSON path, and deferred references.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Why a data file was refused: the file, the JSON Pointer path of the offending value, what was expected.
struct LoadError {
    std::string file;
    std::string jsonPath;
    std::string expected;
    /// "scenes/demo.json: at /objects/0/name: expected a string"
    std::string Message() const;
};

/// Collects the first error of a load and the references to resolve once the objects are in place.
class FieldReader {
public:
    explicit FieldReader(std::string file) : file(std::move(file)) {}

    /// Records the first failure; always returns false so readers can `return reader.Fail(...)`.
    bool Fail(const std::string& jsonPath, const std::string& expected);
    bool HasError() const { return error.has_value(); }
    const std::optional<LoadError>& Error() const { return error; }
    const std::string& File() const { return file; }

    /// The object whose component is being read: relative reference paths start from it.
    GameObject* from = nullptr;

    /// Resolves `refPath` after the objects are placed and calls `assign` with the object (nullptr when
    /// "null"/""). Paths: "/Root/Child" from the top of the object's scene (then of any loaded scene);
    /// "Child/Sub", "." and ".." relative to `from`.
    void DeferReference(std::string refPath, std::string jsonPath, std::function<void(GameObject*)> assign);
    /// Resolves every deferred reference; unresolved ones are logged as warnings and left null.
    void ResolveReferences();

private:
    struct Pending {
        std::string refPath;
        std::string jsonPath;
        GameObject* from;
        std::function<void(GameObject*)> assign;
    };
    std::string file;
    std::optional<LoadError> error;
    std::vector<Pending> pending;
};

/// Resolves a reference path as FieldReader does; nullptr when nothing matches.
GameObject* ResolveObjectPath(GameObject* from, std::string_view path);

}  // namespace engine
