#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

/// A linked GL shader program. The sources are written without a version line: the one
/// of the context (GLSL ES 3.00 or GLSL 3.30 core) is put in front of them.
class GlProgram {
public:
    GlProgram(bool gles, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// False when compiling or linking failed; `log()` says why.
    bool valid() const { return program_ != 0; }
    const std::string& log() const { return log_; }

    void Use() const { glUseProgram(program_); }
    /// The uniform's location (-1 when the program has no such uniform).
    GLint Uniform(const std::string& name);

private:
    GLuint Compile(GLenum stage, const std::string& source);

    bool gles_;
    GLuint program_ = 0;
    std::string log_;
    std::unordered_map<std::string, GLint> uniforms_;
};
