// App links: only "zeviziviri://" followed by a level id of the allowed form gives an id.
#include "formats/app_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(AppLinkTest, GivesTheIdOfWellFormedLinksOnly) {
    const struct {
        const char* link;
        std::optional<std::string> id;
    } cases[] = {
        {"zeviziviri://Ab3dE6gH9jK2mN5p", "Ab3dE6gH9jK2mN5p"},
        {"zeviziviri://level_7", "level_7"},
        {"zeviziviri://Ab3d?from=share", "Ab3d"},
        {"zeviziviri://Ab3d/", "Ab3d"},
        {"zeviziviri://", std::nullopt},
        {"zeviziviri:///", std::nullopt},
        {"zeviziviri://Ab3d//", std::nullopt},
        {"zeviziviri://../etc/passwd", std::nullopt},
        {"zeviziviri://Ab 3d", std::nullopt},
        {"zeviziviri://Ab3d\nzeviziviri://x", std::nullopt},
        {"zeviziviri://Ab-3d", std::nullopt},
        {"ZEVIZIVIRI://Ab3d", std::nullopt},
        {"xzeviziviri://Ab3d", std::nullopt},
        {"https://example.org/?zeviziviri://Ab3d", std::nullopt},
        {" zeviziviri://Ab3d", std::nullopt},
        {"zeviziviri:Ab3d", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formats::AppLinkLevelId(c.link), c.id) << c.link;
    EXPECT_TRUE(formats::AppLinkLevelId("zeviziviri://" + std::string(64, 'a')));
    EXPECT_FALSE(formats::AppLinkLevelId("zeviziviri://" + std::string(65, 'a')));
}

}  // namespace
