/*
 * Compiles two shader bodies, links them into a program and keeps its GL name. Each failure is
 * logged and leaves the program at 0, so Valid has to be asked before the program is relied on.
 * The program belongs to the context it was made in, which the stored generation records.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// GLSL wants the version line before everything else, so the bodies must not carry their own.
std::string VersionLine() {
    return GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\n";
}

unsigned Compile(GLenum stage, const std::string& body) {
    const std::string source = VersionLine() + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error(std::string("[ShaderProgram] A shader did not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexBody, const std::string& fragmentBody) {
    if (!GpuContext::Available()) {
        Log::Error("[ShaderProgram] Shaders need a GPU context");
        return;
    }
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexBody);
    const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a shader name of 0, so the stage that failed needs no check.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL keeps attached shaders alive until the program goes, so their names can be dropped
    // whether or not linking worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program_, sizeof(info), nullptr, info);
        Log::Error(std::string("[ShaderProgram] Shaders did not link: ") + info);
        glDeleteProgram(program_);
        program_ = 0;
    }
    generation_ = GpuContext::Generation();
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0 && GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteProgram(program_);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Gives -1 for a name the linked program does not use; GL ignores uniform values set at -1.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace tessera
