#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

/// Triangles over shared vertices, grouped in named parts, written as a Wavefront OBJ
/// file. Triangles are wound clockwise seen from outside, the engine's front faces.
class TriangleMesh {
public:
    struct Part {
        std::string name;
        size_t firstTriangle = 0;
    };

    void BeginPart(const std::string& name);
    int AddVertex(const glm::vec3& position);
    /// Adds the triangle wound so that its front faces away from `inside`.
    void AddTriangle(int a, int b, int c, const glm::vec3& inside);
    void AddQuad(int a, int b, int c, int d, const glm::vec3& inside);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::array<int, 3>>& triangles() const { return triangles_; }
    const std::vector<Part>& parts() const { return parts_; }
    /// The OBJ text: one "o" per part, positions with four decimals, 1-based faces.
    std::string ToObj() const;
    void WriteObj(const std::filesystem::path& file) const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::array<int, 3>> triangles_;
    std::vector<Part> parts_;
};
