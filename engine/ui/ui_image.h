// Image widgets (UiImage, "Image" in data): a sprite or plain colour drawn simple, nine-sliced or filled.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct UiSprite;

enum class ImageType { SIMPLE, SLICED, FILLED };
/// Filled images reveal the sprite from one edge (horizontal, vertical) or sweep round the centre
/// (radial, clockwise from the top).
enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

/// Draws its sprite (or its colour alone, without one) over its rectangle. Sliced images keep the sprite's
/// borders at their pixel size and stretch the middle; when the rectangle is smaller than the borders, they
/// shrink in proportion. Main thread only.
class UiImage : public Graphic {
public:
    template <typename B>
    static void Reflect(B& b);

    std::string sprite;  // UiSprites path
    ImageType type = ImageType::SIMPLE;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    float fillAmount = 1;
    /// Horizontal and vertical fills: start from the right or top edge instead of left or bottom.
    bool fillFromEnd = false;
    /// Simple images: keep the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;

    /// Sizes the rect transform to the sprite's pixel size.
    void SetNativeSize();
    void BuildQuads(std::vector<UiQuad>& out) const override;
    const UiSprite* Sprite() const;

private:
    void BuildSliced(std::vector<UiQuad>& out, const engine::Rect& area, const UiSprite& s,
                     const Color& c) const;
    void BuildFilled(std::vector<UiQuad>& out, const engine::Rect& area, const engine::Rect& uv,
                     const Color& c, const std::string& texture) const;
};

template <typename B>
void UiImage::Reflect(B& b) {
    b.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("raycastTarget", &UiImage::raycastTarget)
        // "type" names the component in data files, so the image kind is read as "imageType".
        .Enum("imageType", &UiImage::type,
              {{"simple", ImageType::SIMPLE}, {"sliced", ImageType::SLICED}, {"filled", ImageType::FILLED}})
        // Data files name the component's kind with "type", so the image kind is written "imageType" there.
        .Enum("imageType", &UiImage::type,
              {{"simple", ImageType::SIMPLE}, {"sliced", ImageType::SLICED}, {"filled", ImageType::FILLED}})
        .Enum("fillMethod", &UiImage::fillMethod,
              {{"horizontal", FillMethod::HORIZONTAL},
               {"vertical", FillMethod::VERTICAL},
               {"radial360", FillMethod::RADIAL_360}})
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillFromEnd", &UiImage::fillFromEnd)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Method("SetNativeSize", &UiImage::SetNativeSize);
}

}  // namespace engine
