// The renderer's two shader programs (lit/unlit meshes; sprites, lines and text) and their uniforms.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

/// "#version 330 core" on desktop; the same bodies compile under ES_HEADER on GLES 3.0.
const char* ShaderHeader();
constexpr const char* ES_HEADER = "#version 300 es\nprecision highp float;\n";

struct MeshProgram {
    GLuint program = 0;
    GLint mvp = -1, model = -1, normalMatrix = -1, color = -1, textureST = -1, lit = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, toCamera = -1, cameraPosition = -1,
          orthographic = -1;
    GLint texture = -1;
};

struct SpriteProgram {
    GLuint program = 0;
    GLint viewProjection = -1, texture = -1;
};

/// Compiles and links a program from vertex and fragment bodies under `header`; 0 (and logged) on failure.
GLuint BuildProgram(const std::string& header, const char* vertexBody, const char* fragmentBody);
bool BuildMeshProgram(const std::string& header, MeshProgram& out);
bool BuildSpriteProgram(const std::string& header, SpriteProgram& out);

/// The shader bodies, exposed so tests can compile them under both headers.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

}  // namespace engine::gl
