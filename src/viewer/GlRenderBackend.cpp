#include "viewer/GlRenderBackend.h"

#include <string>

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture2D.h"

namespace {

constexpr int kTransparentQueue = 3000;

// One triangle over the whole view; each pixel finds its world direction from the
// inverse of the camera's rotation and projection.
const char* const kSkyVertex = R"(
out vec2 clipXY;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    clipXY = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 clipXY;
out vec4 colour;
uniform mat4 clipToWorld;
uniform samplerCube targetSky;
uniform samplerCube currentSky;
uniform float blend;
uniform vec4 tint;
uniform float exposure;
void main() {
    vec4 nearPoint = clipToWorld * vec4(clipXY, -1.0, 1.0);
    vec4 farPoint = clipToWorld * vec4(clipXY, 1.0, 1.0);
    vec3 direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    vec3 sky = mix(texture(targetSky, direction).rgb, texture(currentSky, direction).rgb, blend);
    colour = vec4(sky * tint.rgb * 2.0 * exposure, 1.0);
}
)";

const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
out vec2 textureUv;
uniform mat4 modelToClip;
uniform vec4 mainTexPlacement;
void main() {
    textureUv = uv * mainTexPlacement.xy + mainTexPlacement.zw;
    gl_Position = modelToClip * vec4(position, 1.0);
}
)";

const char* const kUnlitFragment = R"(
in vec2 textureUv;
out vec4 colour;
uniform sampler2D mainTex;
uniform vec4 tint;
void main() {
    colour = texture(mainTex, textureUv) * tint;
}
)";

bool DrawsUnlit(const Shader* shader) {
    if (!shader) return false;
    const std::string& name = shader->name();
    return name == "Unlit/Color" || name == "Unlit/Texture" || name == "Unlit/Transparent" || name == "Standard";
}

void SetMatrix(GlProgram& program, const char* name, const Matrix4x4& matrix) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, matrix.elements.data());
}

void SetVector(GlProgram& program, const char* name, const Vector4& value) {
    glUniform4f(program.Uniform(name), value.x, value.y, value.z, value.w);
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

}  // namespace

GlRenderBackend::GlRenderBackend(bool gles) {
    sky_ = std::make_unique<GlProgram>(gles, kSkyVertex, kSkyFragment);
    unlit_ = std::make_unique<GlProgram>(gles, kUnlitVertex, kUnlitFragment);
    if (!sky_->valid()) error_ += "sky program: " + sky_->log();
    if (!unlit_->valid()) error_ += "unlit program: " + unlit_->log();
    ready_ = error_.empty();

    glGenVertexArrays(1, &emptyVertexArray_);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = MakeTexture(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    const uint8_t blackPixel[4] = {0, 0, 0, 255};
    blackCube_ = MakeTexture(GL_TEXTURE_CUBE_MAP);
    for (int face = 0; face < Cubemap::kFaces; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blackPixel);
}

GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(3, mesh.buffers);
    }
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &blackCube_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void GlRenderBackend::BeginFrame(uint64_t frame) {
    (void)frame;
    meshesDrawn_ = 0;
    // What no camera covers stays black.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::BeginCamera(const Camera& camera, int nesting) {
    (void)nesting;
    // Render textures are not drawn into yet: such a camera leaves the picture alone.
    const bool passOver = static_cast<bool>(camera.targetTexture) || !ready_;
    passedOver_.push_back(passOver);
    if (passOver) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, camera.pixelWidth(), camera.pixelHeight());
    Clear(camera);
}

void GlRenderBackend::EndCamera(const Camera& camera) {
    (void)camera;
    if (!passedOver_.empty()) passedOver_.pop_back();
}

void GlRenderBackend::Clear(const Camera& camera) {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const Skybox* own = camera.GetComponent<Skybox>();
            Material* sky = own && own->material ? own->material.get() : RenderSettings::skybox();
            if (sky) DrawSky(camera, *sky);
            break;
        }
        case CameraClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
}

void GlRenderBackend::DrawSky(const Camera& camera, const Material& sky) {
    const Shader* shader = sky.shader();
    if (!shader) return;
    const bool blended = shader->name() == "Skybox/Blend";
    if (!blended && shader->name() != "Skybox/Cubemap") return;

    Matrix4x4 rotationOnly = camera.worldToCameraMatrix();
    rotationOnly[12] = rotationOnly[13] = rotationOnly[14] = 0.0f;
    auto cubemapOf = [&](const char* property) { return dynamic_cast<const Cubemap*>(sky.GetTexture(property).get()); };
    GLuint target = Upload(cubemapOf(blended ? "_TargetSkybox" : "_Tex"));
    GLuint current = blended ? Upload(cubemapOf("_CurrentSkybox")) : target;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_->Use();
    SetMatrix(*sky_, "clipToWorld", (camera.projectionMatrix() * rotationOnly).inverse());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, target);
    glUniform1i(sky_->Uniform("targetSky"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, current);
    glUniform1i(sky_->Uniform("currentSky"), 1);
    glUniform1f(sky_->Uniform("blend"), blended ? sky.GetFloat("_Blend") : 0.0f);
    glUniform1f(sky_->Uniform("exposure"), blended ? 1.0f : sky.GetFloat("_Exposure"));
    SetVector(*sky_, "tint", sky.GetColor("_Tint"));
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::Draw(const Camera& camera, const Renderer& renderer, const std::vector<Ref<Material>>& materials) {
    if (passedOver_.empty() || passedOver_.back()) return;
    if (!dynamic_cast<const MeshRenderer*>(&renderer) || materials.empty() || !materials.front()) return;
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->triangles.empty()) return;
    const Material& material = *materials.front();
    if (!DrawsUnlit(material.shader())) return;
    DrawMesh(camera, *mesh, renderer.transform().localToWorldMatrix(), material);
}

void GlRenderBackend::DrawMesh(const Camera& camera, const Mesh& mesh, const Matrix4x4& model,
                               const Material& material) {
    const bool transparent = material.renderQueue() >= kTransparentQueue;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glDisable(GL_CULL_FACE);  // the engine's meshes come in either winding
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }

    unlit_->Use();
    SetMatrix(*unlit_, "modelToClip", camera.projectionMatrix() * camera.worldToCameraMatrix() * model);
    const Color tint = material.HasProperty("_Color") ? material.GetColor("_Color") : Color{1, 1, 1, 1};
    SetVector(*unlit_, "tint", Vector4{tint.r, tint.g, tint.b, tint.a});
    const Vector2 scale = material.GetTextureScale("_MainTex");
    const Vector2 offset = material.GetTextureOffset("_MainTex");
    SetVector(*unlit_, "mainTexPlacement", Vector4{scale.x, scale.y, offset.x, offset.y});
    const auto* texture = dynamic_cast<const Texture2D*>(material.GetTexture("_MainTex").get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? Upload(*texture) : white_);
    glUniform1i(unlit_->Uniform("mainTex"), 0);

    const GpuMesh& gpu = Upload(mesh);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++meshesDrawn_;
}

const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.GetInstanceID()];
    if (gpu.vertexArray && gpu.vertexCount == mesh.vertices.size() &&
        gpu.indexCount == static_cast<GLsizei>(mesh.triangles.size()))
        return gpu;
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(3, gpu.buffers);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vector3)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glEnableVertexAttribArray(0);
    if (mesh.uv.size() == mesh.vertices.size()) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.uv.size() * sizeof(Vector2)), mesh.uv.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
        glEnableVertexAttribArray(1);
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib2f(1, 0.0f, 0.0f);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.vertexCount = mesh.vertices.size();
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    return gpu;
}

GLuint GlRenderBackend::Upload(const Texture2D& texture) {
    GpuTexture& gpu = textures_[texture.GetInstanceID()];
    if (gpu.id && gpu.version == texture.updateCount() + 1) return gpu.id;
    if (!gpu.id) gpu.id = MakeTexture(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels32().data());
    const bool mipmaps = texture.mipChain() && texture.filterMode != FilterMode::Point;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
    gpu.version = texture.updateCount() + 1;  // 0 stays "never uploaded"
    return gpu.id;
}

GLuint GlRenderBackend::Upload(const Cubemap* cubemap) {
    if (!cubemap || cubemap->size() <= 0) return blackCube_;
    GpuTexture& gpu = textures_[cubemap->GetInstanceID()];
    if (gpu.id && gpu.version == cubemap->updateCount() + 1) return gpu.id;
    if (!gpu.id) gpu.id = MakeTexture(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = cubemap->size();
    std::vector<Color32> topDown(static_cast<size_t>(size) * size);
    for (int face = 0; face < Cubemap::kFaces; ++face) {
        // The engine keeps the bottom row first; cube faces are uploaded top row first.
        const std::vector<Color32>& pixels = cubemap->face(static_cast<CubemapFace>(face));
        for (int row = 0; row < size; ++row)
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * size, size,
                        topDown.begin() + static_cast<ptrdiff_t>(size - 1 - row) * size);
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     topDown.data());
    }
    gpu.version = cubemap->updateCount() + 1;
    return gpu.id;
}

GLuint GlRenderBackend::MakeTexture(GLenum target) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(target, id);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (target == GL_TEXTURE_CUBE_MAP) glTexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return id;
}
