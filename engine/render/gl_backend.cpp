// Drawing camera passes with OpenGL: clearing, opaque meshes, then blended meshes and sprite batches.
#include "engine/render/internal/gl_backend.h"

#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace gl {

bool GLBackend::Initialise() {
    if (epoxy_gl_version() < 33) {
        Log::Error("Renderer", "OpenGL 3.3 is needed; the context offers " +
                                   std::to_string(epoxy_gl_version() / 10) + "." +
                                   std::to_string(epoxy_gl_version() % 10));
        return false;
    }
    if (!BuildMeshProgram(ShaderHeader(), meshProgram) || !BuildSpriteProgram(ShaderHeader(), spriteProgram))
        return false;
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glGenBuffers(1, &spriteIbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    // Both faces are drawn: open meshes have no back faces to hide.
    glDisable(GL_CULL_FACE);
    Log::Info("Renderer", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GLBackend::BeginFrame() {
    ReleaseGpuObjects();
    // The screen copy follows the screen's size. It starts black each frame, so parts no camera covers
    // (or a frame with no camera) do not keep an old picture.
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(nullptr).fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLBackend::BindPassTarget(const Camera& camera) {
    const GpuTarget& target = TargetFor(camera.targetTexture.get());
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    Rect r = camera.PixelRect();
    auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    auto w = static_cast<GLsizei>(camera.PixelWidth()), h = static_cast<GLsizei>(camera.PixelHeight());
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& c = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClear::SOLID_COLOR:
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DEPTH_ONLY:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::NOTHING:
            break;
    }
}

void GLBackend::SetBlending(bool blended) {
    glEnable(GL_DEPTH_TEST);
    if (blended) {
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Colour blends over; alpha accumulates coverage so a captured target's alpha stays meaningful.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GLBackend::DrawPass(const CameraPass& pass, FrameStats& stats) {
    const Camera& camera = *pass.camera;
    BindPassTarget(camera);
    Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    SetBlending(false);
    for (size_t i = 0; i < pass.opaqueCount; ++i)
        DrawMesh(static_cast<const MeshRenderer&>(*pass.items[i].renderable), camera, viewProjection, stats);
    SetBlending(true);
    batcher.Clear();
    batcher.Begin(camera);
    for (size_t i = pass.opaqueCount; i < pass.items.size(); ++i) {
        const DrawItem& item = pass.items[i];
        if (item.kind != RenderKind::MESH) {
            batcher.Add(item);
            continue;
        }
        FlushSprites(viewProjection, stats);
        DrawMesh(static_cast<const MeshRenderer&>(*item.renderable), camera, viewProjection, stats);
    }
    FlushSprites(viewProjection, stats);
    glDisable(GL_SCISSOR_TEST);
}

void GLBackend::DrawMesh(const MeshRenderer& renderer, const Camera& camera, const Matrix4x4& viewProjection,
                         FrameStats& stats) {
    const GpuMesh& gpu = MeshFor(*renderer.mesh);
    if (gpu.indexCount == 0) return;
    const MeshProgram& p = meshProgram;
    const Material& mat = renderer.material;
    const Matrix4x4& model = renderer.GetTransform().LocalToWorldMatrix();
    Matrix4x4 mvp = viewProjection * model;
    Matrix4x4 normal4 = model.Inverse().Transpose();
    float normal3[9] = {normal4(0, 0), normal4(1, 0), normal4(2, 0), normal4(0, 1), normal4(1, 1),
                        normal4(2, 1), normal4(0, 2), normal4(1, 2), normal4(2, 2)};
    LightingState light = LightingState::Current();
    Vector3 toCamera = -camera.GetTransform().Forward(), eye = camera.GetTransform().Position();
    glUseProgram(p.program);
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp.Data());
    glUniformMatrix4fv(p.model, 1, GL_FALSE, model.Data());
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal3);
    glUniform4f(p.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform4f(p.textureST, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x,
                mat.textureOffset.y);
    glUniform1i(p.lit, mat.lit ? 1 : 0);
    glUniform3f(p.lightDirection, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(p.lightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(p.toCamera, toCamera.x, toCamera.y, toCamera.z);
    glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(p.orthographic, camera.orthographic ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(mat.texture ? *mat.texture : *Texture2D::White()));
    glUniform1i(p.texture, 0);
    // Values for the attributes a mesh leaves out (they are not part of the vertex array's state).
    glVertexAttrib3f(1, 0, 0, -1);
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glVertexAttrib2f(3, 0, 0);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

void GLBackend::FlushSprites(const Matrix4x4& viewProjection, FrameStats& stats) {
    if (batcher.Empty()) return;
    glUseProgram(spriteProgram.program);
    glUniformMatrix4fv(spriteProgram.viewProjection, 1, GL_FALSE, viewProjection.Data());
    glUniform1i(spriteProgram.texture, 0);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    size_t vertexBytes = batcher.vertices.size() * sizeof(SpriteVertex);
    size_t indexBytes = batcher.indices.size() * sizeof(uint32_t);
    // Grow the buffers geometrically; otherwise orphan and refill them, which avoids waiting on the GPU.
    if (vertexBytes > spriteVertexCapacity) spriteVertexCapacity = vertexBytes * 2;
    if (indexBytes > spriteIndexCapacity) spriteIndexCapacity = indexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), batcher.vertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteIndexCapacity), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), batcher.indices.data());
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteBatch& batch : batcher.batches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(*batch.texture));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++stats.spriteBatches;
    }
    glBindVertexArray(0);
    batcher.Clear();
}

void GLBackend::EndFrame() {
    const GpuTarget& copy = TargetFor(nullptr);
    int w = window ? window->Width() : copy.width, h = window ? window->Height() : copy.height;
    const PlayArea play = window ? window->Play() : PlayArea{0, 0, w, h};
    letterbox.Present(copy.fbo, copy.width, copy.height, w, h, play.x, play.y);
    if (window) window->SwapBuffers();
}

bool GLBackend::ReadPixels(const RenderTexture* target, Image& out) {
    // The screen of a framed play area reads as the whole window, frame and all, as the player sees it.
    GLuint fbo = letterbox.FrameFbo();
    int width = letterbox.FrameWidth(), height = letterbox.FrameHeight();
    if (target || !fbo) {
        const GpuTarget& gpu = TargetFor(target);
        fbo = gpu.fbo;
        width = gpu.width;
        height = gpu.height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    Image rows(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL returns the bottom row first.
    out = rows.FlippedVertically();
    return glGetError() == GL_NO_ERROR;
}

}  // namespace gl

std::unique_ptr<Renderer> Renderer::CreateGL(Window* window) {
    auto backend = std::make_unique<gl::GLBackend>(window);
    if (!backend->Initialise()) return nullptr;
    return std::make_unique<Renderer>(std::move(backend));
}

}  // namespace engine
