// The shader bodies compile and link under both the desktop and the GLES 3.0 header.
#include "engine/render/internal/gl_shaders.h"

#include <gtest/gtest.h>

#include "tests/engine/render/gl_fixture.h"

namespace {

class GLShadersTest : public enginetest::GLFixture {};

TEST_F(GLShadersTest, BodiesBuildUnderBothHeaders) {
    // Desktop GL 4.3 and later accept "#version 300 es" shaders, so the ES form is checked here too.
    for (const char* header : {engine::gl::ShaderHeader(), engine::gl::ES_HEADER}) {
        engine::gl::MeshProgram mesh;
        engine::gl::SpriteProgram sprite;
        EXPECT_TRUE(engine::gl::BuildMeshProgram(header, mesh)) << header;
        EXPECT_TRUE(engine::gl::BuildSpriteProgram(header, sprite)) << header;
        EXPECT_GE(mesh.mvp, 0);
        EXPECT_GE(sprite.viewProjection, 0);
        glDeleteProgram(mesh.program);
        glDeleteProgram(sprite.program);
    }
    // A broken body fails as a value.
    EXPECT_EQ(engine::gl::BuildProgram(engine::gl::ShaderHeader(), "void main() { nonsense; }",
                                       engine::gl::SPRITE_FRAGMENT),
              0u);
}

}  // namespace
