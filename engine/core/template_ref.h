// A serialised reference to a template resource by its path under assets/.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

/// Names a template ("Templates/Door"); the template is loaded, and cached, on first use.
struct TemplateRef {
    std::string path;

    bool IsSet() const { return !path.empty(); }
    /// The template, or nullptr (logged) when the path names no valid template.
    std::shared_ptr<const Template> Get() const;
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
