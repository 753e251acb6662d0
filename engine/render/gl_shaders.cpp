// Shader bodies shared by desktop GL 3.3 and GLES 3.0, and their compilation.
#include "engine/render/internal/gl_shaders.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

const char* ShaderHeader() {
    return "#version 330 core\n";
}

const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    gl_Position = uMVP * vec4(aPosition, 1.0);
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
}
)";

// Both faces are drawn: the normal is turned towards the camera, so a face seen from behind is lit as
// the side the viewer sees.
const char* const MESH_FRAGMENT = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uToCamera;
uniform vec3 uCameraPosition;
uniform int uOrthographic;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUV) * uColor * vColor;
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toCamera = uOrthographic == 1 ? uToCamera : normalize(uCameraPosition - vWorld);
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

const char* const SPRITE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* const SPRITE_FRAGMENT = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

namespace {
GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("Renderer", std::string("shader does not compile: ") + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLuint BuildProgram(const std::string& header, const char* vertexBody, const char* fragmentBody) {
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("Renderer", "shader program does not link");
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

bool BuildMeshProgram(const std::string& header, MeshProgram& p) {
    p.program = BuildProgram(header, MESH_VERTEX, MESH_FRAGMENT);
    if (!p.program) return false;
    auto at = [&p](const char* name) { return glGetUniformLocation(p.program, name); };
    p.mvp = at("uMVP");
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.color = at("uColor");
    p.textureST = at("uTextureST");
    p.lit = at("uLit");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.toCamera = at("uToCamera");
    p.cameraPosition = at("uCameraPosition");
    p.orthographic = at("uOrthographic");
    p.texture = at("uTexture");
    return true;
}

bool BuildSpriteProgram(const std::string& header, SpriteProgram& p) {
    p.program = BuildProgram(header, SPRITE_VERTEX, SPRITE_FRAGMENT);
    if (!p.program) return false;
    p.viewProjection = glGetUniformLocation(p.program, "uViewProjection");
    p.texture = glGetUniformLocation(p.program, "uTexture");
    return true;
}

}  // namespace engine::gl
