#pragma once
#include <memory>
#include <string>

#include "viewer/GlProgram.h"

/// The shader programs of the GL back end, built together from sources kept in the .cpp.
/// Vertex attribute locations follow GlMeshCache (0 position, 1 texture coordinate,
/// 2 normal, 3 outline normal); the vertex-colour program takes 0 position, 1 colour,
/// 2 texture coordinate.
class GlPrograms {
public:
    explicit GlPrograms(bool gles);

    /// Empty when every program built; else what failed.
    const std::string& error() const { return error_; }

    GlProgram& sky() { return *sky_; }
    GlProgram& unlit() { return *unlit_; }
    GlProgram& lit() { return *lit_; }
    GlProgram& vertexColour() { return *vertexColour_; }
    GlProgram& mirror() { return *mirror_; }
    GlProgram& outlineMask() { return *outlineMask_; }
    GlProgram& outlineFill() { return *outlineFill_; }
    GlProgram& lens() { return *lens_; }
    GlProgram& dim() { return *dim_; }

private:
    std::unique_ptr<GlProgram> Build(bool gles, const char* name, const char* vertex, const char* fragment);

    std::string error_;
    std::unique_ptr<GlProgram> sky_, unlit_, lit_, vertexColour_, mirror_, outlineMask_, outlineFill_, lens_, dim_;
};
