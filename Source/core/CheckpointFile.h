#pragma once

#include <glm/vec3.hpp>
#include <string>

/// The save file's one line: where the player resumes and the atmosphere at that point, 17 floats in all.
struct CheckpointFile
{
    static constexpr int ValueCount = 17;

    glm::vec3 position{0.0f};
    glm::vec3 lookDirection{0.0f};
    float fogMaxDistance = 0.0f;
    float fogMinDistance = 0.0f;
    glm::vec3 fogColor{0.0f};
    glm::vec3 sunColor{0.0f};
    glm::vec3 sunDirection{0.0f};

    /// The values in file order.
    void ToValues(float (&values)[ValueCount]) const;
    void FromValues(const float (&values)[ValueCount]);

    /// "%.5f" seventeen times joined by commas, no line end.
    std::string Format() const;
    /// True (and the record filled) only when the line holds 17 finite values.
    bool Parse(const std::string& line);

    /// Reads the file at path; false, and the record untouched, when it is missing or broken.
    bool Read(const std::string& path);
    /// Replaces the file at path; its folder must exist.
    bool Write(const std::string& path) const;
};

/// True when the save file holds a usable checkpoint, so a menu never offers to continue a broken save.
bool SaveFileExists();
/// Reads the save file into the seven out-parameters; they keep their values when the file is missing or broken.
void ReadSaveFile(glm::vec3& position, glm::vec3& lookDirection, float& fogMaxDistance, float& fogMinDistance,
                  glm::vec3& fogColor, glm::vec3& sunColor, glm::vec3& sunDirection);
/// Creates or replaces the save file with the 17 values in the file's order.
void WriteSaveFile(float positionX, float positionY, float positionZ, float lookX, float lookY, float lookZ,
                   float fogMaxDistance, float fogMinDistance, float fogR, float fogG, float fogB, float sunR,
                   float sunG, float sunB, float sunDirectionX, float sunDirectionY, float sunDirectionZ);
