// The particle system at a column's foot, built in code: four emitter records per growth axis.
#include "puzzles/ColumnBehavior.h"

#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"
#include "particles/ColorInterpolator.h"
#include "particles/CubeEmitter.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "puzzles/ColumnAxis.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace
{
/// One box emitter: x, y and z ranges as first and second bound, and its origin.
struct Box
{
    // Either bound of a pair may be the larger one: some sets below run from 10 to -10.
    float x1, x2, y1, y2, z1, z2;
    glm::vec3 origin;
};

/// The four boxes of a non-crystal set; empty for -y, which has none.
std::vector<Box> BoxesFor(int orientation, int size)
{
    // The codes count +y, -y, +x, -x, +z, -z from 0 to 5. Four thin strips outline a square across
    // the growth axis. For +y at size 10, two run along x at z = 10 and -10 and two along z at x =
    // 10 and -10, all with their origin at height 9.
    switch (orientation)
    {
    case 0:
        if (size == 10)
            return {{-10, 10, 0, 0.1f, 0.1f, 0, {0, 9, 10}},
                    {-10, 10, 0, 0.1f, 1, 0, {0, 9, -10}},
                    {0, 0.1f, 0, 0.1f, -10, 10, {10, 9, 0}},
                    {0, 0.1f, 0, 0.1f, -10, 10, {-10, 9, 0}}};
        // Only +y looks at the size; the sideways sets below are the same for each size.
        return {{-5, 5, 0, 0.1f, 0.1f, 0, {0, 3, 5}},
                {-5, 5, 0, 0.1f, 1, 0, {0, 3, -5}},
                {0, 0.1f, 0, 0.1f, -5, 5, {5, 3, 0}},
                {0, 0.1f, 0, 0.1f, -5, 5, {-5, 3, 0}}};
    // For +x and -x, two strips run along y at the z edges and two along z at y = 9 and -9. The z
    // axes do the same with x in place of z.
    case 2:
        return {{0, 0.1f, 10, -10, 0, 0.1f, {8, 0, 10}},
                {0, 0.1f, 10, -10, 0, 0.1f, {8, 0, -10}},
                {0, 0.1f, 0, 0.1f, -10, 10, {8, 9, 0}},
                {0, 0.1f, 0, 0.1f, -10, 10, {8, -9, 0}}};
    case 3:
        return {{0, 0.1f, 10, -10, 0, 0.1f, {-10, 0, -10}},
                {0, 0.1f, 10, -10, 0, 0.1f, {-10, 0, 10}},
                {0, 0.1f, 0, 0.1f, -10, 10, {-10, 9, 0}},
                {0, 0.1f, 0, 0.1f, -10, 10, {-10, -9, 0}}};
    case 4:
        return {{0, 0.1f, 10, -10, 0, 0.1f, {-10, 0, 10}},
                {0, 0.1f, 10, -10, 0, 0.1f, {10, 0, 10}},
                {10, -10, 0, 0.1f, 0, 0.1f, {0, 9, 10}},
                {10, -10, 0, 0.1f, 0.1f, 0.1f, {0, -9, 10}}};
    case 5:
        return {{0, 0.1f, 10, -10, 0, 0.1f, {10, 0, -10}},
                {0, 0.1f, 10, -10, 0, 0.1f, {-10, 0, -10}},
                {10, -10, 0, 0.1f, 0, 0.1f, {0, 9, -10}},
                {10, -10, 0, 0.1f, 0.1f, 0.1f, {0, -9, -10}}};
    // Code 1 ends here with no boxes, so its result must not be indexed; CreateParticles returns
    // before it could do so for a non-crystal column.
    default:
        return {};
    }
}

// The emitter is allocated with new and its raw pointer ends up in the record that FillRecord
// writes. The four numbers before the origin are the same as in MakeCrystalLine, so a change to
// one needs the other to keep both kinds alike.
ParticleEmitter* MakeBox(const Box& box)
{
    return new CubeEmitter(box.x1, box.x2, box.y1, box.y2, box.z1, box.z2, 0.0f, 0.7f, 2.0f, 5.0f, box.origin);
}

/// The crystal's lines run around the square of corners (+-1, 0, +-1) of its local frame.
constexpr glm::vec3 CrystalCorners[4][2] = {
    {{-1, 0, 1}, {1, 0, 1}}, {{1, 0, 1}, {1, 0, -1}}, {{1, 0, -1}, {-1, 0, -1}}, {{-1, 0, -1}, {-1, 0, 1}}};

// On the y axes each record's origin is pushed half a unit towards its own edge of the square:
// record 0 has its edge at z = 1 and its origin at z = 0.5. On the sideways axes the four records
// share one origin.
glm::vec3 CrystalOrigin(int orientation, int record)
{
    static const glm::vec3 vertical[4] = {{0, 3, 0.5f}, {0.5f, 3, 0}, {0, 3, -0.5f}, {-0.5f, 3, 0}};
    switch (orientation)
    {
    case 0:
        return vertical[record];
    case 1:
        // Mirrors the upright origins in y only, so record 0 goes from (0, 3, 0.5) to (0, -3,
        // 0.5).
        return vertical[record] * glm::vec3(1, -1, 1);
    case 4:
        return {0, 0, 3.5f};
    case 5:
        return {0, 0, -3.5f};
    case 2:
        return {3.5f, 0, 0};
    default:
        return {-3.5f, 0, 0};
    }
}

// The orientation reaches only the origin, because the world matrix already turns the corners.
// Without a transform the identity matrix leaves them at +-1; under a plain scale of 10, corner
// (-1, 0, 1) becomes (-10, 0, 10).
ParticleEmitter* MakeCrystalLine(const Transform* transform, int orientation, int record)
{
    // Direction vectors (w = 0) through the world matrix: the lines turn and scale with the column but
    // do not move with it.
    const glm::mat4 world = transform ? transform->worldMatrix : glm::mat4(1.0f);
    const glm::vec3 first = glm::vec3(world * glm::vec4(CrystalCorners[record][0], 0.0f));
    const glm::vec3 second = glm::vec3(world * glm::vec4(CrystalCorners[record][1], 0.0f));
    return new LineEmitter(first, second, 0.0f, 0.7f, 2.0f, 5.0f, CrystalOrigin(orientation, record));
}

// Age keys run from 0 to 1. The grey holds its alpha of 0.1 up to half the life, drops to 0.05 at
// 0.67 and is fully transparent from 0.84 on, so particles have faded before they end.
ColorInterpolator FootColours()
{
    ColorInterpolator colours;
    colours.defaultColor = glm::vec4(0.0f);
    const glm::vec4 grey(0.2f, 0.2f, 0.2f, 0.1f);
    for (float age : {0.0f, 0.15f, 0.33f, 0.5f})
        ColorInterpolator::SetColor(age, colours, grey);
    ColorInterpolator::SetColor(0.67f, colours, glm::vec4(0.2f, 0.2f, 0.2f, 0.05f));
    ColorInterpolator::SetColor(0.84f, colours, glm::vec4(0.2f, 0.2f, 0.2f, 0.0f));
    ColorInterpolator::SetColor(1.0f, colours, glm::vec4(0.2f, 0.2f, 0.2f, 0.0f));
    return colours;
}

// The values that differ between columns; FillRecord sets the rest alike for each record.
struct RecordLook
{
    float minSize, maxSize;
    glm::vec3 force;
};

RecordLook LookFor(int orientation, int size, bool crystal)
{
    if (crystal)
    {
        // A crystal's particles are pushed along the growth axis only when it is vertical: up for
        // code 0, down for code 1, with no force on the sideways axes.
        const float y = orientation == 1 ? -0.2f : orientation == 0 ? 0.2f : 0.0f;
        return {10, 5, {0, y, 0}};
    }
    if (orientation == 0)
        return size == 10 ? RecordLook{20, 10, {0, 0.2f, 0.5f}} : RecordLook{10, 5, {0, 0.2f, 0.5f}};
    return {20, 10, {0, -0.9f, 0.5f}};
}

void FillRecord(ParticleSystem& system, ParticleEmitter* emitter, const ColorInterpolator& colours,
                const RecordLook& look)
{
    // The new record is reached through recordCount, so that count must equal the vector's length
    // on entry. The reference taken below would dangle if the vector grew again before this
    // function ends.
    system.EachParticleSystem.emplace_back();
    const int index = system.recordCount;
    ParticleSystemSettings& record = system.EachParticleSystem[index];
    record.m_pParticleEmitter = emitter;
    record.emitterKind = ParticleSystemSettings::Cube;
    record.colors = colours;
    // Records start switched off; SetParticlesEmitting turns them on.
    record.emitting = false;
    record.NumberOfParticles = 30;
    record.MinRotation = -20.0f;
    record.MaxRotation = 70.0f;
    record.MinSize = look.minSize;
    record.MaxSize = look.maxSize;
    record.MinLifetime = 2.0f;
    record.MaxLifetime = 5.0f;
    record.MinSpeed = 0.0f;
    record.MaxSpeed = 3.0f;
    record.Force = look.force;
    record.EmitConstParticles = true;
    record.BlendingType = 0;
    record.ParticleEffectName.clear();
    record.AlwaysActive = false;
    ParticleSystem::SetParticleCount(index, system, 30);
    record.textureName = "BlueLightParticle.dds";
    if (ResourcesManager* resources = ResourcesManager::Get())
        record.texture = static_cast<Texture*>(resources->GetAsset(TextureAsset, record.textureName));
    // A missing texture counts as not holding the default one, and the null test also guards the
    // read of isDefault.
    record.holdsDefaultTexture = record.texture && record.texture->isDefault;
    record.NeedToApplyY = true;
    // The count is raised last, so the next call finds its own record behind this one.
    system.recordCount = index + 1;
}
}

// Builds the system first and its drawer second. If the drawer cannot be created or attached, the
// system stays on the owner with its four records. wallPoint must be set before this call, since
// it is read once for the drawer's matrix.
void ColumnBehavior::CreateParticles(int orientation, int size, bool crystal)
{
    if (!crystal && orientation == 1)
        return;
    Factory* factory = Factory::Get();
    if (!factory || !owner)
        return;
    auto* system = static_cast<ParticleSystem*>(factory->CreateComponent("ParticleSystem"));
    if (!system)
        return;
    if (!owner->AddComponent("ParticleSystem", system))
    {
        // The owner did not take the component, so it is destroyed here, and builtParticleSystem
        // is left untouched.
        system->Destroy();
        return;
    }
    builtParticleSystem = system;
    system->Attach = false;
    system->saveFlag = false;
    system->glow = 1.0f;
    const ColorInterpolator colours = FootColours();
    const RecordLook look = LookFor(orientation, size, crystal);
    // MakeCrystalLine reads worldMatrix, which has to be refreshed before the loop. The boxes use
    // no transform and need no refresh.
    if (crystal && transform)
        transform->UpdateFromRoot();
    for (int record = 0; record < 4; ++record)
    {
        ParticleEmitter* emitter = crystal ? MakeCrystalLine(transform, orientation, record)
                                           : MakeBox(BoxesFor(orientation, size)[record]);
        FillRecord(*system, emitter, colours, look);
    }
    auto* drawer = static_cast<ParticleSysRenderable*>(factory->CreateComponent("ParticleSysRenderable"));
    if (!drawer)
        return;
    if (!owner->AddComponent("ParticleSysRenderable", drawer))
    {
        drawer->Destroy();
        return;
    }
    builtParticleRenderable = drawer;
    drawer->VertShader = "ParticleShaderD.vert";
    drawer->FragShader = "ParticleShaderDE.frag";
    // Emitter origins are relative to the wall point: this translation puts them at the column's
    // foot.
    drawer->modelMatrix = glm::translate(glm::mat4(1.0f), wallPoint);
}

// Looks the system up on the owner by name instead of using builtParticleSystem, so it switches
// the records of whichever system is found there. Without an owner or a system it does nothing.
void ColumnBehavior::SetParticlesEmitting(bool emitting)
{
    auto* system = owner ? static_cast<ParticleSystem*>(owner->has("ParticleSystem")) : nullptr;
    if (!system)
        return;
    for (ParticleSystemSettings& record : system->EachParticleSystem)
        record.emitting = emitting;
}
