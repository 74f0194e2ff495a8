/*
 * Draws all mesh instances of a frame with instanced calls, one per non-empty batch of mesh kind
 * and surface. Setup builds the programs and one vertex array per kind; upload then sorts the
 * frame's instances into batches inside a single shared buffer, with the shadow casters at the
 * front of each batch. The depth pass draws just that front part, the lit pass the whole batch, so
 * both read the same data. Upload must therefore come before either draw, and the batches stay
 * valid until the next upload.
 */
#include "gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "gl/MeshData.h"
#include "gl/Shaders.h"

namespace engine {
namespace {

// Attributes 0 and 1 are the vertex position and normal. Instance data takes 2 to 10: four model
// columns, three normal columns, colour and style.
constexpr GLuint kFirstInstanceAttribute = 2;

// With a buffer bound, GL reads the pointer argument as an offset into that buffer.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Flat ground never casts: it is what shadows fall on.
bool castsShadow(const MeshInstance& inst) {
    return inst.castsShadow && inst.mesh != MeshKind::Plane && inst.mesh != MeshKind::Grid;
}

}  // namespace

// Needs the GL context that made these objects to be current.
MeshPass::~MeshPass() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::init(bool surfaces) {
    surfaces_ = surfaces;
    // The order must match the indices programFor returns: 0 general, 1 water, 2 terrain.
    const char* variants[3] = {"", "#define WATER 1\n", "#define TERRAIN 1\n"};
    // Without surfaces only the first program is built, and drawLit then uses no other.
    for (std::size_t v = 0; v < (surfaces ? lit_.size() : 1); ++v) {
        const std::string defines =
            surfaces ? std::string("#define SURFACES 1\n") + variants[v] : std::string();
        const std::string vertex = defines + shaders::kMeshCommon + shaders::kMeshVertex;
        const std::string fragment = defines + shaders::kMeshFragment;
        if (!lit_[v].build("mesh", vertex.c_str(), fragment.c_str())) return false;
    }
    const std::string depthVertex = std::string(shaders::kMeshCommon) + shaders::kDepthVertex;
    if (!depth_.build("shadow depth", depthVertex.c_str(), shaders::kDepthFragment)) return false;
    glGenBuffers(1, &instanceBuffer_);
    // Each kind's number doubles as its index in meshes_, so the enum values must run from 0
    // without gaps.
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = generateMesh(static_cast<MeshKind>(k));
        Mesh& m = meshes_[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              byteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              byteOffset(offsetof(MeshVertex, normal)));
        // The vertex array records the index buffer binding, so this has to happen while m.vao is
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are left to bindInstances, since they depend on the batch being drawn.
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return true;
}

// A counting sort in two passes: the first counts instances and casters per batch, the second
// writes each instance straight to its final slot. Afterwards the casters are compared with those
// of the previous upload, and everything goes to the GPU.
void MeshPass::upload(const std::vector<MeshInstance>& instances) {
    // The batch index packs kind and surface as kind * kSurfaceCount + surface. The draw methods
    // undo it by division and remainder: if kSurfaceCount were 4, kind 2 with surface 1 would give
    // 9, and 9 / 4 is 2 and 9 % 4 is 1. Surface values past the end are clamped so they cannot
    // spill into the next kind.
    const auto batchOf = [this](const MeshInstance& inst) {
        // Plain shading keeps the water apart too: it is drawn last of the meshes.
        const int surface = surfaces_ || inst.surface == Surface::Water
                                ? std::min(static_cast<int>(inst.surface), kSurfaceCount - 1)
                                : 0;
        // Without surfaces the grid does not move: the plane draws it for four vertices.
        const MeshKind kind =
            !surfaces_ && inst.mesh == MeshKind::Grid ? MeshKind::Plane : inst.mesh;
        return static_cast<std::size_t>(static_cast<int>(kind) * kSurfaceCount + surface);
    };
    batches_.fill(Batch{});
    for (const MeshInstance& inst : instances) {
        Batch& b = batches_[batchOf(inst)];
        ++b.count;
        if (castsShadow(inst)) ++b.casters;
    }
    // Gives each batch a contiguous range, casters first. A batch of 5 with 2 casters that starts
    // at 10 puts its casters in 10 and 11 and the others in 12 to 14, and the next batch starts at
    // 15.
    int next = 0;
    std::array<int, kMeshKindCount * kSurfaceCount> casterSlot{};
    std::array<int, kMeshKindCount * kSurfaceCount> otherSlot{};
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        Batch& b = batches_[i];
        b.first = next;
        casterSlot[i] = next;
        otherSlot[i] = next + b.casters;
        next += b.count;
    }
    staging_.resize(instances.size());
    for (const MeshInstance& inst : instances) {
        // Both passes must sort an instance the same way, or a slot would run into a neighbouring
        // range. That is why they share batchOf and castsShadow.
        const std::size_t k = batchOf(inst);
        const bool caster = castsShadow(inst);
        InstanceData& d =
            staging_[static_cast<std::size_t>(caster ? casterSlot[k]++ : otherSlot[k]++)];
        std::memcpy(d.model, glm::value_ptr(inst.world), sizeof d.model);
        const glm::mat3 linear(inst.world);
        // Non-uniform scales (seat slabs, chair legs) need the inverse transpose for normals.
        const float det = glm::determinant(linear);
        // A slab scaled by (1, 0.1, 1) needs its normals scaled by (1, 10, 1) to stay
        // perpendicular to the slopes. A matrix flattened to almost no volume has no usable
        // inverse, so it is used as it is.
        const glm::mat3 normal =
            std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
        std::memcpy(d.normal, glm::value_ptr(normal), sizeof d.normal);
        std::memcpy(d.colour, glm::value_ptr(inst.colour), sizeof d.colour);
        d.style[0] = 0.0f;
        // Marks the instances whose vertices are stored as box corners plus a rounding direction.
        // It follows the mesh kind, so a batch never mixes both values.
        d.style[1] = inst.mesh == MeshKind::RoundedBox ? 1.0f : 0.0f;
        d.style[2] = 0.0f;
    }
    // Collects this frame's casters in batch order, each with its batch index, so a change of mesh
    // or surface shows up as well as a change of pose.
    casters_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        for (int k = 0; k < batches_[i].casters; ++k)
            casters_.emplace_back(i, staging_[static_cast<std::size_t>(batches_[i].first + k)]);
    }
    // The comparison is exact and depends on order: two casters of one batch that trade places
    // count as a change unless their data is equal. Colour is left out because the depth pass does
    // not need it.
    castersUnchanged_ =
        casters_.size() == lastCasters_.size() &&
        std::equal(
            casters_.begin(), casters_.end(), lastCasters_.begin(),
            [](const auto& a, const auto& b) {
                // What the depth pass reads: the pose and the rounding.
                return a.first == b.first &&
                       std::memcmp(a.second.model, b.second.model, sizeof a.second.model) == 0 &&
                       std::memcmp(a.second.style, b.second.style, sizeof a.second.style) == 0;
            });
    // Keeps this frame's list for the next comparison and hands the old storage back for reuse.
    std::swap(casters_, lastCasters_);
    // The whole buffer is respecified each time, so the driver can give it new storage rather than
    // wait for draws still reading the old contents. No instances gives an empty buffer, and the
    // draw methods then find no batch to draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData)),
                 staging_.empty() ? nullptr : staging_.data(), GL_STREAM_DRAW);
}

int MeshPass::casterCount() const {
    int n = 0;
    for (const Batch& b : batches_) n += b.casters;
    return n;
}

// `first` is an instance index, not a byte offset. The array buffer must be bound before the
// pointers are set, because each pointer call captures the buffer bound at that moment.
void MeshPass::bindInstances(const Mesh& mesh, int first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // ES 3.0 has no base instance: point the per-instance attributes at this kind's slice.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    // A matrix attribute takes one location per column. Model columns are four floats, so 16 bytes
    // apart; the normal matrix below is packed as three floats per column, 12 bytes apart.
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + offsetof(InstanceData, model) + c * 16));
    }
    for (GLuint c = 0; c < 3; ++c) {
        glVertexAttribPointer(kFirstInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + offsetof(InstanceData, normal) + c * 12));
    }
    glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(kFirstInstanceAttribute + 8, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(InstanceData, style)));
}

// Draws the shadow casters into whatever framebuffer and viewport the caller has bound, and
// returns the number of draw calls.
int MeshPass::drawDepth(const glm::mat4& lightViewProj) {
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj));
    // Time is held at zero, so the depth result does not vary with the clock, which upload's
    // caster comparison does not cover.
    glUniform1f(depth_.uniform("uTime"), 0.0f);
    glUniform1i(depth_.uniform("uSurface"), 0);
    int calls = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        if (b.casters == 0) continue;
        const Mesh& m = meshes_[i / kSurfaceCount];
        bindInstances(m, b.first);
        // Drawing only b.casters instances from b.first is enough because upload put the casters
        // at the front of the batch.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, b.casters);
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

// Surfaces without a program of their own share number 0 and are told apart by uSurface.
std::size_t MeshPass::programFor(int surface) {
    if (surface == static_cast<int>(Surface::Water)) return 1;
    if (surface == static_cast<int>(Surface::Terrain)) return 2;
    return 0;
}

void MeshPass::setLighting(const GlProgram& program, const MeshLighting& l) {
    // Must come first, as glUniform calls write to the program in use.
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(l.viewProj));
    glUniformMatrix4fv(program.uniform("uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(l.lightViewProj));
    glUniform1f(program.uniform("uNormalOffset"), l.normalOffset);
    glUniform3fv(program.uniform("uToLight"), 1, glm::value_ptr(l.toLight));
    glUniform3fv(program.uniform("uLightColour"), 1, glm::value_ptr(l.lightColour));
    glUniform3fv(program.uniform("uAmbientSky"), 1, glm::value_ptr(l.ambientSky));
    glUniform3fv(program.uniform("uAmbientGround"), 1, glm::value_ptr(l.ambientGround));
    glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(l.cameraPosition));
    glUniform3fv(program.uniform("uFogColour"), 1, glm::value_ptr(l.fogColour));
    glUniform2fv(program.uniform("uFogRange"), 1, glm::value_ptr(l.fogRange));
    glUniform1f(program.uniform("uShadowStrength"), l.shadowStrength);
    glUniform1f(program.uniform("uTime"), l.time);
    glUniform3fv(program.uniform("uSkyZenith"), 1, glm::value_ptr(l.skyZenith));
    glUniform3fv(program.uniform("uSkyHorizon"), 1, glm::value_ptr(l.skyHorizon));
    // Foam entries beyond kMaxFoam are dropped, which keeps the upload within that limit. With
    // none, the array is left alone and foam[0] is never touched.
    const int foamCount = std::min(static_cast<int>(l.foam.size()), kMaxFoam);
    glUniform1i(program.uniform("uFoamCount"), foamCount);
    if (foamCount > 0) {
        glUniform4fv(program.uniform("uFoam"), foamCount, glm::value_ptr(l.foam[0]));
    }
    glUniform2f(program.uniform("uShadowTexel"), l.shadowTexel, l.shadowTexel);
    // Texture unit 0, the one drawLit binds the shadow map to.
    glUniform1i(program.uniform("uShadowMap"), 0);
}

// Answers from the last upload whether drawLit would issue any call for this layer. Layers other
// than Water cover every batch that is not water.
bool MeshPass::has(Layer layer) const {
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const bool water = static_cast<int>(i % kSurfaceCount) == static_cast<int>(Surface::Water);
        if (batches_[i].count > 0 && water == (layer == Layer::Water)) return true;
    }
    return false;
}

int MeshPass::drawLit(const MeshLighting& l, Layer layer) {
    glActiveTexture(GL_TEXTURE0);
    // Bound once here, since every lit program samples the same unit.
    glBindTexture(GL_TEXTURE_2D, l.shadowMap);
    // Remembers which programs already hold this call's lighting. Uniform values stay with their
    // program, so going back to one needs only glUseProgram. The start value of `bound`, one past
    // the last program, stands for none.
    std::array<bool, 3> ready{};
    std::size_t bound = lit_.size();
    int calls = 0;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& b = batches_[i];
        if (b.count == 0) continue;
        const int surface = static_cast<int>(i % kSurfaceCount);
        const bool water = surface == static_cast<int>(Surface::Water);
        if (water != (layer == Layer::Water)) continue;
        const std::size_t p = surfaces_ ? programFor(surface) : 0;
        if (!ready[p]) {
            setLighting(lit_[p], l);
            ready[p] = true;
            bound = p;
        } else if (bound != p) {
            glUseProgram(lit_[p].id());
            bound = p;
        }
        // Set for every batch, because consecutive batches may share a program yet differ in
        // surface.
        glUniform1i(lit_[p].uniform("uSurface"), surface);
        const Mesh& m = meshes_[i / kSurfaceCount];
        bindInstances(m, b.first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
        ++calls;
    }
    // Unbinds the vertex array so later buffer bindings elsewhere cannot alter this mesh's
    // recorded state.
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
