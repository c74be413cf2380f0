#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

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

    // Uniform values of the program in use; a name the program lacks is ignored.
    void Set(const std::string& name, const Matrix4x4& matrix);
    void Set(const std::string& name, const Vector4& value);
    void Set(const std::string& name, const Color& value);
    void Set(const std::string& name, float value);
    void Set(const std::string& name, float x, float y);
    void SetInt(const std::string& name, int value);
    /// Binds `texture` (of `target`) to texture unit `unit` and points the sampler there.
    void SetTexture(const std::string& name, int unit, GLenum target, GLuint texture);

private:
    GLuint Compile(GLenum stage, const std::string& source);

    bool gles_;
    GLuint program_ = 0;
    std::string log_;
    std::unordered_map<std::string, GLint> uniforms_;
};
