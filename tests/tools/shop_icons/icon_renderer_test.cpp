// The card pictures drawn from item models: projection, fitting, back-to-front order and bad templates.
#include "tools/shop_icons/icon_renderer.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using shopicons::IconOptions;
using shopicons::RenderIcon;

std::vector<std::string> Polygons(const std::string& svg) {
    std::vector<std::string> found;
    std::regex polygon(R"re(<polygon points="([^"]*)" fill="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polygon); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str() + "|" + (*it)[2].str());
    return found;
}

TEST(IconRendererTest, ACubeFrontOnIsASquareFittedInsideTheMargins) {
    IconOptions options;
    options.size = 100;
    options.margin = 0.1f;
    auto svg = RenderIcon(R"({"name": "Box", "position": [5, 5, 5], "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "material": {"color": "#FF0000", "lit": false}}]})",
                          options, nullptr);
    ASSERT_TRUE(svg);
    auto polygons = Polygons(*svg);
    ASSERT_EQ(polygons.size(), 1u);
    // The root's own position is left out; the square fills 10..90 on both axes.
    EXPECT_EQ(polygons[0], "10.00,90.00 90.00,90.00 90.00,10.00 10.00,10.00 |#FF0000");
}

TEST(IconRendererTest, NearerPartsAreDrawnLaterAndChildrenFollowTheirParents) {
    // The head (z = -1, nearer the camera) must cover the body (z = 0) that is listed after it.
    auto svg = RenderIcon(R"({"name": "Doll", "children": [
        {"name": "Head", "position": [0, 1, -1], "components": [
            {"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": "#00FF00", "lit": false}}]},
        {"name": "Body", "scale": [2, 1, 1], "children": [{"name": "Inner", "position": [0, 0, 0],
            "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": "#0000FF",
                                                                             "lit": false}}]}]}]})",
                          IconOptions{}, nullptr);
    ASSERT_TRUE(svg);
    auto polygons = Polygons(*svg);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_NE(polygons[0].find("#0000FF"), std::string::npos);
    EXPECT_NE(polygons[1].find("#00FF00"), std::string::npos);
}

TEST(IconRendererTest, LitPartsGetAGradientAndSpritesTheirPicture) {
    IconOptions options;
    options.spriteSvg = [](std::string_view sprite) -> std::optional<std::string> {
        if (sprite != "Art/emoji/smile") return std::nullopt;
        return std::string(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"><circle r="9"/></svg>)");
    };
    auto svg = RenderIcon(R"({"name": "Face", "children": [
        {"name": "Head", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                         "material": {"color": "#FFC93C"}}]},
        {"name": "Face", "position": [0, 0, -0.6], "components": [
            {"type": "SpriteRenderer", "sprite": "Art/emoji/smile"}]},
        {"name": "Missing", "components": [{"type": "SpriteRenderer", "sprite": "Art/emoji/none"}]}]})",
                          options, nullptr);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("<linearGradient id=\"g0\""), std::string::npos);
    EXPECT_NE(svg->find("fill=\"url(#g0)\""), std::string::npos);
    EXPECT_NE(svg->find("viewBox=\"0 0 36 36\"><circle r=\"9\"/></svg>"), std::string::npos);
    // The face is in front of the head, so it comes after it.
    EXPECT_GT(svg->find("<circle"), svg->find("<polygon"));
}

TEST(IconRendererTest, TemplatesThatAreNotJsonOrDrawNothingAreRefused) {
    std::string error;
    EXPECT_FALSE(RenderIcon("{not json", IconOptions{}, &error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    EXPECT_FALSE(RenderIcon(R"({"name": "Empty", "children": [{"name": "Point"}]})", IconOptions{}, &error));
    EXPECT_NE(error.find("draws nothing"), std::string::npos);
}

}  // namespace
