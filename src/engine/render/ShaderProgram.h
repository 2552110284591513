#pragma once

#include <string>

namespace tessera {

// A linked vertex and fragment shader pair. The sources are written once for both desktop GL
// 3.3 core and OpenGL ES 3.0; the version line is chosen for the context at hand.
class ShaderProgram {
public:
    ShaderProgram(const std::string& vertexBody, const std::string& fragmentBody);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool Valid() const { return program_ != 0; }
    void Use() const;
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
    unsigned generation_ = 0;
};

}  // namespace tessera
