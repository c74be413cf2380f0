/*
 * Compiles a vertex and a fragment shader from source, links them and keeps either a usable
 * program or the text of what went wrong. The constructor does all the building, so an object is
 * settled once made: `program_` stays 0 after a failure and `log_` holds the messages. The setters
 * look up locations through `Uniform`, which remembers them by name, and they write to whichever
 * program GL has in use, so `Use` has to come first.
 */
#include "viewer/GlProgram.h"

#include <vector>

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing zero; at least one zeroed char is kept, so an
    // absent log gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GlProgram::GlProgram(bool gles, const std::string& vertexSource, const std::string& fragmentSource) : gles_(gles) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so that `log_` reports both stages.
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) program_ = program;
        else {
            log_ = "link: " + InfoLog(program, true);
            glDeleteProgram(program);
        }
    }
    // An attached shader is only marked for deletion and goes when its program does, so this is
    // right after a good link too.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const std::string& name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    GLint location = glGetUniformLocation(program_, name.c_str());
    // A missing name is remembered as -1 too, which `glUniform*` silently ignores.
    uniforms_.emplace(name, location);
    return location;
}

void GlProgram::Set(const std::string& name, const Matrix4x4& matrix) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, matrix.elements.data());
}

void GlProgram::Set(const std::string& name, const Vector4& value) {
    glUniform4f(Uniform(name), value.x, value.y, value.z, value.w);
}

void GlProgram::Set(const std::string& name, const Color& value) {
    glUniform4f(Uniform(name), value.r, value.g, value.b, value.a);
}

void GlProgram::Set(const std::string& name, float value) { glUniform1f(Uniform(name), value); }

void GlProgram::Set(const std::string& name, float x, float y) { glUniform2f(Uniform(name), x, y); }

void GlProgram::SetInt(const std::string& name, int value) { glUniform1i(Uniform(name), value); }

void GlProgram::SetTexture(const std::string& name, int unit, GLenum target, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(target, texture);
    glUniform1i(Uniform(name), unit);
    // Leaves unit 0 active, so that a later plain `glBindTexture` does not replace the texture
    // just put on `unit`.
    glActiveTexture(GL_TEXTURE0);
}

GLuint GlProgram::Compile(GLenum stage, const std::string& source) {
    // The version must stand before everything else but comments and blanks, and ES fragment
    // shaders have no default float precision. Line numbers in the driver's messages count these
    // header lines.
    const std::string header = gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const std::string full = header + source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    log_ += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}
