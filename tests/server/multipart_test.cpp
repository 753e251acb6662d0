// multipart/form-data reading.
#include <gtest/gtest.h>

#include "server/multipart.h"

namespace {

// Feeds hand-written header values and bodies to the boundary reader and the body parser, first
// with input to accept, then with malformed bodies. The two functions are not chained here: the
// parser gets its boundary as a literal.
TEST(MultipartTest, ReadsPartsAndTheirHeaders) {
    EXPECT_EQ(server::MultipartBoundary("multipart/form-data; boundary=\"ab c\""), "ab c");
    EXPECT_EQ(server::MultipartBoundary("multipart/form-data; boundary=xyz; charset=utf-8"), "xyz");
    EXPECT_FALSE(server::MultipartBoundary("application/json"));
    // The first part's data holds "--xy" and a line break of its own, so the parser must match the
    // whole "--xyz" delimiter and drop just the line break before it.
    std::string body =
        "preamble\r\n--xyz\r\nContent-Disposition: form-data; name=\"file\"; filename=\"L1.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n\xFF\xD8--xy\r\n\xFF\xD9\r\n--xyz\r\nContent-Disposition: "
        "form-data; "
        "name=\"note\"\r\n\r\nhi\r\n--xyz--\r\n";
    std::string error;
    auto parts = server::ParseMultipart(body, "xyz", &error);
    ASSERT_TRUE(parts) << error;
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "file");
    EXPECT_EQ((*parts)[0].filename, "L1.jpg");
    EXPECT_EQ((*parts)[0].contentType, "image/jpeg");
    EXPECT_EQ((*parts)[0].data, "\xFF\xD8--xy\r\n\xFF\xD9");
    EXPECT_EQ((*parts)[1].data, "hi");
}

TEST(MultipartTest, RefusesMalformedBodies) {
    std::string error;
    EXPECT_FALSE(server::ParseMultipart("no boundary here", "xyz", &error));
    // Refused for want of a name; the next body has no Content-Disposition at all.
    EXPECT_FALSE(
        server::ParseMultipart("--xyz\r\nContent-Disposition: form-data\r\n\r\nx\r\n--xyz--", "xyz", &error));
    EXPECT_FALSE(server::ParseMultipart("--xyz\r\nX: y\r\n\r\nx\r\n--xyz--", "xyz", &error));
    EXPECT_FALSE(server::ParseMultipart("--xyz\r\nContent-Disposition: form-data; name=a\r\n\r\nunterminated",
                                        "xyz", &error));
}

}  // namespace
