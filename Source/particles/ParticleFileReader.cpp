/*
 * Turns the elements of a particle file into records appended to a ParticleSystem. Read walks the
 * top level, the child readers overwrite this object's members, and MakeRecord then copies their
 * current state into a new record. Since the members outlive a record, a value the file leaves out
 * comes from the record before, except for the few that ResetRecordValues restores first. Each
 * successful descent into children is paired with a Leave, so that the following Next moves on
 * among the siblings. Reusing one reader object for a second file would carry the first file's
 * values into it.
 */
#include "particles/ParticleFileReader.h"

#include "graphics/Texture.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"
#include "particles/CubeEmitter.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleSystem.h"
#include "particles/SphereEmitter.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::string ElementName(Serializer& reader)
{
    std::string name;
    reader.GetElementName(name);
    return name;
}
}

void ParticleFileReader::Read(ParticleSystem& system, Serializer& reader)
{
    // Attach is recognised only in first place; further on it would pass through the loop below
    // and yield a record like other elements.
    std::string name = ElementName(reader);
    if (name == "Attach")
    {
        reader.ReadBool(system.Attach);
        // A file with "Attach" alone holds no record.
        if (!reader.Next())
            return;
        name = ElementName(reader);
    }
    while (!name.empty())
    {
        ResetRecordValues();
        // Another element name, or an element without children, skips the reading but still yields
        // a record from the carried-over values.
        if (name == "NewParticleSystem" && reader.EnterChildren())
        {
            do
                ReadRecordChild(reader, ElementName(reader));
            while (reader.Next());
            reader.Leave();
        }
        MakeRecord(system);
        // The empty name stands for "no further sibling" and ends the loop.
        name = reader.Next() ? ElementName(reader) : std::string();
    }
}

// Has to run before a record's children are read; run later, it would wipe what they set.
void ParticleFileReader::ResetRecordValues()
{
    blendingType = 1;
    alwaysActive = false;
    needToApplyObjTrans = true;
    needToApplyY = true;
    effectName.clear();
}

void ParticleFileReader::ReadRecordChild(Serializer& reader, const std::string& name)
{
    // The numbers match the cases of MakeEmitter. With -1 the name is tried as a data element and
    // emitterKind stays as it is, so a record without an emitter element repeats the previous
    // shape.
    int kind = name == "CubeEmitter" ? 0 : name == "SphereEmitter" ? 1 : name == "LineEmitter" ? 2 : -1;
    if (kind >= 0)
    {
        emitterKind = kind;
        if (reader.EnterChildren())
        {
            do
                ReadEmitterChild(reader, ElementName(reader));
            while (reader.Next());
            reader.Leave();
        }
    }
    else if (name == "ParticleData")
        ReadParticleData(reader);
    else if (name == "ColorInterpolatorData")
        ReadColorData(reader);
}

void ParticleFileReader::ReadEmitterChild(Serializer& reader, const std::string& name)
{
    // Shape children of all three emitters are accepted in any of them; only the current kind uses its own.
    if (name == "Width")
        ReadFloatGroup(reader, {{"MinWidth", &minWidth}, {"MaxWidth", &maxWidth}});
    else if (name == "Height")
        ReadFloatGroup(reader, {{"MinHeight", &minHeight}, {"MaxHeight", &maxHeight}});
    else if (name == "Depth")
        ReadFloatGroup(reader, {{"MinDepth", &minDepth}, {"MaxDepth", &maxDepth}});
    else if (name == "Radius")
        ReadFloatGroup(reader, {{"MaximumRadius", &maxRadius}, {"MinimumRadius", &minRadius}});
    else if (name == "Inclination")
        ReadFloatGroup(reader, {{"MaxInclination", &maxInclination}, {"MinInclination", &minInclination}});
    else if (name == "Azimuth")
        ReadFloatGroup(reader, {{"MaxAzimuth", &maxAzimuth}, {"MinAzimuth", &minAzimuth}});
    else if (name == "FirstPoint")
        ReadFloatGroup(reader, {{"FirstPointX", &firstPoint.x}, {"FirstPointY", &firstPoint.y},
                                {"FirstPointZ", &firstPoint.z}});
    else if (name == "SecondPoint")
        ReadFloatGroup(reader, {{"SecondPointX", &secondPoint.x}, {"SecondPointY", &secondPoint.y},
                                {"SecondPointZ", &secondPoint.z}});
    else if (name == "NeedToApplyObjTrans")
        reader.ReadBool(needToApplyObjTrans);
    else if (name == "Speed")
        ReadFloatGroup(reader, {{"MinSpeed", &emitterMinSpeed}, {"MaxSpeed", &emitterMaxSpeed}});
    else if (name == "LifeTime")
        ReadFloatGroup(reader, {{"MinLifetime", &emitterMinLifetime}, {"MaxLifetime", &emitterMaxLifetime}});
    else if (name == "Origin")
        ReadFloatGroup(reader, {{"OriginX", &origin.x}, {"OriginY", &origin.y}, {"OriginZ", &origin.z}});
    else if (name == "EmitConstParticles")
        reader.ReadBool(emitConstParticles);
    else if (name == "NumberOfParticles")
        numberOfParticles = ReadCount(reader, numberOfParticles);
    else if (name == "Autoplay")
        reader.ReadBool(autoplay);
    else if (name == "BlendingType")
        reader.ReadInt(blendingType);
    else if (name == "AlwaysActive")
        reader.ReadBool(alwaysActive);
    else if (name == "NeedToApplyY")
        reader.ReadBool(needToApplyY);
}

void ParticleFileReader::ReadParticleData(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name = ElementName(reader);
        // These ranges are separate from the emitter's: LifeTime here fills minLifetime, while
        // LifeTime inside an emitter element fills emitterMinLifetime. Speed is split in the same
        // way.
        if (name == "LifeTime")
            ReadFloatGroup(reader, {{"MinLifetime", &minLifetime}, {"MaxLifetime", &maxLifetime}});
        else if (name == "Speed")
            ReadFloatGroup(reader, {{"MinSpeed", &minSpeed}, {"MaxSpeed", &maxSpeed}});
        else if (name == "Rotation")
            ReadFloatGroup(reader, {{"MinRotation", &minRotation}, {"MaxRotation", &maxRotation}});
        else if (name == "Size")
            ReadFloatGroup(reader, {{"MinSize", &minSize}, {"MaxSize", &maxSize}});
        else if (name == "Force")
            ReadFloatGroup(reader, {{"ForceX", &force.x}, {"ForceY", &force.y}, {"ForceZ", &force.z}});
        else if (name == "Texture")
            reader.ReadString(textureName);
        else if (name == "ParticleEffectName")
            reader.ReadString(effectName);
    } while (reader.Next());
    reader.Leave();
}

void ParticleFileReader::ReadColorData(Serializer& reader)
{
    // Cleared once per block and not per Color, so a channel missing from a Color keeps the value
    // of the one before: after (1, 0.5, 0, 1), a Color with only ColorX 0 gives (0, 0.5, 0, 1).
    // The keys in colors are not cleared, so a later record starts from those of earlier ones.
    color = glm::vec4(0.0f);
    if (!reader.EnterChildren())
        return;
    do
        if (ElementName(reader) == "Color")
            ReadColor(reader);
    while (reader.Next());
    reader.Leave();
}

void ParticleFileReader::ReadColor(Serializer& reader)
{
    ReadFloatGroup(reader, {{"time", &colorTime}, {"ColorX", &color.x}, {"ColorY", &color.y},
                            {"ColorZ", &color.z}, {"ColorW", &color.w}});
    ColorInterpolator::SetColor(colorTime, colors, color);
}

// Fills the listed targets from the child elements in whatever order the file has them. Names not
// in the list are ignored, and a target whose element is absent keeps its value, which is what
// carries ranges from record to record.
void ParticleFileReader::ReadFloatGroup(Serializer& reader, const std::vector<FloatField>& fields)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name = ElementName(reader);
        for (const FloatField& field : fields)
            if (name == field.first)
                reader.ReadFloatAttribute("float", *field.second);
    } while (reader.Next());
    reader.Leave();
}

// A count of -5 gives 0, one above the maximum gives the maximum, and a failed read gives the
// previous count, which is itself an earlier result of this method or the initial 0.
int ParticleFileReader::ReadCount(Serializer& reader, int previous)
{
    int count = previous;
    if (!reader.ReadIntAttribute("int", count))
        return previous;   // already refused or clamped when it was read
    if (count > ParticleSystem::MaxParticleCount)
    {
        // Millions of particles would take gigabytes before the level shows.
        std::fprintf(stderr, "Particle file %s: NumberOfParticles %d is above the maximum of %d, which is used\n",
                     reader.GetPath().c_str(), count, ParticleSystem::MaxParticleCount);
        return ParticleSystem::MaxParticleCount;
    }
    return std::max(count, 0);   // a negative count would size the arrays beyond memory
}

// Each call allocates a new emitter and keeps no pointer to it, so ownership passes to the caller.
// The speed and lifetime ranges handed over are the emitter's own, not those from ParticleData.
ParticleEmitter* ParticleFileReader::MakeEmitter() const
{
    switch (emitterKind)
    {
    case 0:
        return new CubeEmitter(minWidth, maxWidth, minHeight, maxHeight, minDepth, maxDepth, emitterMinSpeed,
                               emitterMaxSpeed, emitterMinLifetime, emitterMaxLifetime, origin);
    case 1:
        return new SphereEmitter(minRadius, maxRadius, minInclination, maxInclination, minAzimuth, maxAzimuth,
                                 emitterMinSpeed, emitterMaxSpeed, emitterMinLifetime, emitterMaxLifetime, origin);
    case 2:
        return new LineEmitter(firstPoint, secondPoint, emitterMinSpeed, emitterMaxSpeed, emitterMinLifetime,
                               emitterMaxLifetime, origin);
    default:
        return nullptr;   // no emitter element yet: the record respawns from its own ranges
    }
}

void ParticleFileReader::MakeRecord(ParticleSystem& system) const
{
    system.EachParticleSystem.emplace_back();
    int index = static_cast<int>(system.EachParticleSystem.size()) - 1;
    ParticleSystemSettings& record = system.EachParticleSystem.back();
    record.emitterKind = emitterKind;
    record.m_pParticleEmitter = MakeEmitter();
    record.ParticleEffectName = effectName;
    record.colors = colors;
    record.NumberOfParticles = numberOfParticles;
    record.MinRotation = minRotation;
    record.MaxRotation = maxRotation;
    record.MinSize = minSize;
    record.MaxSize = maxSize;
    record.MinLifetime = minLifetime;
    record.MaxLifetime = maxLifetime;
    record.MinSpeed = minSpeed;
    record.MaxSpeed = maxSpeed;
    record.Force = force;
    record.EmitConstParticles = emitConstParticles;
    record.NeedToApplyObjTrans = needToApplyObjTrans;
    record.BlendingType = blendingType;
    record.AlwaysActive = alwaysActive;
    record.NeedToApplyY = needToApplyY;
    // alwaysActive starts at false for each record but autoplay carries over: once a record sets
    // Autoplay to true, later ones also start emitting until one sets it to false.
    record.emitting = alwaysActive || autoplay;
    ParticleSystem::SetParticleCount(index, system, numberOfParticles);
    record.textureName = textureName;
    ResourcesManager* resources = ResourcesManager::Get();
    // Without a manager or a texture name the record keeps the texture it was created with; its
    // textureName is set either way.
    if (resources && !textureName.empty())
    {
        record.texture = static_cast<Texture*>(resources->GetAsset(TextureAsset, textureName));
        // The pointer is tested first, so a null texture gives false instead of being
        // dereferenced.
        record.holdsDefaultTexture = record.texture && record.texture->isDefault;
    }
    // Counted last, once the record is filled in.
    ++system.recordCount;
}
