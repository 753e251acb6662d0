// GPU copies of textures, meshes and render targets, uploaded when their versions change and freed when
// their owners are destroyed.
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/internal/gl_backend.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

GLuint GLBackend::TextureFor(const Texture2D& texture) {
    GpuTexture& gpu = textures[texture.Id()];
    if (gpu.version == texture.Version()) return gpu.name;
    if (!gpu.name) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    GLint filter = texture.filter == FilterMode::POINT ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gpu.version = texture.Version();
    // A sheet from a file goes up a band of rows at a time, so only the GPU copy is whole in memory.
    constexpr int BAND_ROWS = 64;
    const int w = texture.Width(), h = texture.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool streamed =
        texture.ReadBandsForUpload(BAND_ROWS, [w](int glRow, int rows, const Color32* pixels) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, glRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        });
    if (streamed) return gpu.name;
    // GL's first row is v = 0, the bottom; images store the top row first. A texture loaded from a file
    // hands its pixels over here and keeps no CPU copy.
    Image rows = texture.TakePixelsForUpload();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rows.width, rows.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.pixels.data());
    return gpu.name;
}

const GLBackend::GpuMesh& GLBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes[mesh.Id()];
    if (gpu.version == mesh.Version()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    size_t n = mesh.Vertices().size();
    size_t positionBytes = n * sizeof(Vector3), normalBytes = mesh.Normals().size() * sizeof(Vector3);
    size_t colorBytes = mesh.Colors().size() * sizeof(Color), uvBytes = mesh.UV().size() * sizeof(Vector2);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + normalBytes + colorBytes + uvBytes),
                 nullptr, GL_STATIC_DRAW);
    // One buffer, one block per attribute; a missing attribute gets a constant value instead.
    size_t offset = 0;
    auto block = [&offset](GLuint location, GLint size, const void* data, size_t bytes) {
        if (bytes == 0) {
            glDisableVertexAttribArray(location);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
        offset += bytes;
    };
    block(0, 3, mesh.Vertices().data(), positionBytes);
    block(1, 3, mesh.Normals().data(), normalBytes);
    block(2, 4, mesh.Colors().data(), colorBytes);
    block(3, 2, mesh.UV().data(), uvBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
    gpu.version = mesh.Version();
    return gpu;
}

namespace {
void FreeTarget(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
}
}  // namespace

const GLBackend::GpuTarget& GLBackend::TargetFor(const RenderTexture* target) {
    GpuTarget& gpu = target ? targets[target->Id()] : screen;
    int w = target ? target->Width() : Screen::Width(), h = target ? target->Height() : Screen::Height();
    bool withDepth = target ? target->HasDepth() : true;
    if (gpu.fbo && gpu.width == w && gpu.height == h) return gpu;
    FreeTarget(gpu.fbo, gpu.color, gpu.depth);
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    glGenTextures(1, &gpu.color);
    glBindTexture(GL_TEXTURE_2D, gpu.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer",
                   "render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    gpu.width = w;
    gpu.height = h;
    // A new screen copy starts black, like a fresh window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return gpu;
}

void GLBackend::ReleaseGpuObjects() {
    for (uint64_t id : detail::TakeReleasedGpuIds()) {
        if (auto t = textures.find(id); t != textures.end()) {
            glDeleteTextures(1, &t->second.name);
            textures.erase(t);
        }
        if (auto m = meshes.find(id); m != meshes.end()) {
            glDeleteVertexArrays(1, &m->second.vao);
            glDeleteBuffers(1, &m->second.vbo);
            glDeleteBuffers(1, &m->second.ibo);
            meshes.erase(m);
        }
        if (auto r = targets.find(id); r != targets.end()) {
            FreeTarget(r->second.fbo, r->second.color, r->second.depth);
            targets.erase(r);
        }
    }
}

GLBackend::~GLBackend() {
    for (auto& [id, t] : textures)
        glDeleteTextures(1, &t.name);
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, r] : targets)
        FreeTarget(r.fbo, r.color, r.depth);
    FreeTarget(screen.fbo, screen.color, screen.depth);
    if (spriteVao) glDeleteVertexArrays(1, &spriteVao);
    if (spriteVbo) glDeleteBuffers(1, &spriteVbo);
    if (spriteIbo) glDeleteBuffers(1, &spriteIbo);
    if (meshProgram.program) glDeleteProgram(meshProgram.program);
    if (spriteProgram.program) glDeleteProgram(spriteProgram.program);
}

}  // namespace engine::gl
