#pragma once

#include "particles/ColorInterpolator.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <utility>
#include <vector>

class ParticleEmitter;
class ParticleSystem;
class Serializer;

/// Reads the records of one particle file into a system, with the file's carry-over rules:
/// per-record defaults, once-per-file values, and everything else kept from the previous record.
class ParticleFileReader
{
public:
    /// Appends one record per top-level element; the reader stands on the first one.
    void Read(ParticleSystem& system, Serializer& reader);

private:
    using FloatField = std::pair<const char*, float*>;

    void ResetRecordValues();
    void ReadRecordChild(Serializer& reader, const std::string& name);
    void ReadEmitterChild(Serializer& reader, const std::string& name);
    void ReadParticleData(Serializer& reader);
    void ReadColorData(Serializer& reader);
    void ReadColor(Serializer& reader);
    void MakeRecord(ParticleSystem& system) const;
    ParticleEmitter* MakeEmitter() const;

    static void ReadFloatGroup(Serializer& reader, const std::vector<FloatField>& fields);
    static int ReadCount(Serializer& reader, int previous);

    // Once per file.
    glm::vec3 origin{0.0f, 0.0f, 0.0f};
    glm::vec3 force{0.0f, 0.0f, 0.0f};
    glm::vec3 firstPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 secondPoint{0.0f, 0.0f, 0.0f};
    std::string textureName;
    ColorInterpolator colors;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};
    float colorTime = 0.0f;   // never reset: a "Color" without "time" overwrites the previous key
    // Carried over from the previous record (first-record values start at 0 or false).
    int emitterKind = -1;
    float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f, minDepth = 0.0f, maxDepth = 0.0f;
    float minRadius = 0.0f, maxRadius = 0.0f, minInclination = 0.0f, maxInclination = 0.0f;
    float minAzimuth = 0.0f, maxAzimuth = 0.0f;
    float emitterMinSpeed = 0.0f, emitterMaxSpeed = 0.0f, emitterMinLifetime = 0.0f, emitterMaxLifetime = 0.0f;
    float minLifetime = 0.0f, maxLifetime = 0.0f, minSpeed = 0.0f, maxSpeed = 0.0f;
    float minRotation = 0.0f, maxRotation = 0.0f, minSize = 0.0f, maxSize = 0.0f;
    int numberOfParticles = 0;
    bool emitConstParticles = false;
    bool autoplay = false;
    // Reset at every record.
    int blendingType = 1;
    bool alwaysActive = false;
    bool needToApplyObjTrans = true;
    bool needToApplyY = true;
    std::string effectName;
};
