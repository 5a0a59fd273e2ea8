/*
 * Keeps a checkpoint as one line of comma-separated numbers and converts it to and from the
 * record's fields. Writing goes from the fields through ToValues and Format to an atomic file
 * replacement; reading goes through Parse and FromValues. The array of 17 floats between them
 * fixes the file order, so ToValues, FromValues and the list in WriteSaveFile must change
 * together.
 */
#include "core/CheckpointFile.h"

#include "core/ConfigFile.h"
#include "core/TextFile.h"
#include "core/TextScanner.h"

#include <cmath>
#include <cstdio>

namespace
{
void Put(float (&values)[CheckpointFile::ValueCount], int at, const glm::vec3& v)
{
    values[at] = v.x;
    values[at + 1] = v.y;
    values[at + 2] = v.z;
}

glm::vec3 Take(const float (&values)[CheckpointFile::ValueCount], int at)
{
    return {values[at], values[at + 1], values[at + 2]};
}
}

// Vectors take three slots each: position 0 to 2, look direction 3 to 5, then the two fog
// distances at 6 and 7, fog colour from 8, sun colour from 11 and sun direction from 14 to 16.
void CheckpointFile::ToValues(float (&values)[ValueCount]) const
{
    Put(values, 0, position);
    Put(values, 3, lookDirection);
    values[6] = fogMaxDistance;
    values[7] = fogMinDistance;
    Put(values, 8, fogColor);
    Put(values, 11, sunColor);
    Put(values, 14, sunDirection);
}

void CheckpointFile::FromValues(const float (&values)[ValueCount])
{
    position = Take(values, 0);
    lookDirection = Take(values, 3);
    fogMaxDistance = values[6];
    fogMinDistance = values[7];
    fogColor = Take(values, 8);
    sunColor = Take(values, 11);
    sunDirection = Take(values, 14);
}

std::string CheckpointFile::Format() const
{
    float values[ValueCount];
    ToValues(values);
    std::string line;
    // The largest float needs 39 digits before the point; with comma, sign, point and five
    // decimals that makes 47 characters, so 64 is enough.
    char number[64];
    for (int i = 0; i < ValueCount; ++i)
    {
        std::snprintf(number, sizeof number, i == 0 ? "%.5f" : ",%.5f", static_cast<double>(values[i]));
        line += number;
    }
    return line;
}

bool CheckpointFile::Parse(const std::string& line)
{
    TextScanner scan(line);
    // Values gather here first, so a line that breaks at the twelfth number leaves the record
    // untouched.
    float values[ValueCount];
    for (int i = 0; i < ValueCount; ++i)
    {
        // The order matters: the first value has no comma before it, and isfinite looks at a value
        // only after ReadFloat has filled it.
        if ((i > 0 && !scan.Expect(',')) || !scan.ReadFloat(values[i]) || !std::isfinite(values[i]))
            return false;
    }
    FromValues(values);
    return true;
}

bool CheckpointFile::Read(const std::string& path)
{
    std::string line;
    return TextFile::Read(path, line) && Parse(line);
}

bool CheckpointFile::Write(const std::string& path) const
{
    return TextFile::WriteAtomically(path, Format());
}

bool SaveFileExists()
{
    CheckpointFile checkpoint;
    return checkpoint.Read(GetSavePath());
}

void ReadSaveFile(glm::vec3& position, glm::vec3& lookDirection, float& fogMaxDistance, float& fogMinDistance,
                  glm::vec3& fogColor, glm::vec3& sunColor, glm::vec3& sunDirection)
{
    CheckpointFile checkpoint;
    if (!checkpoint.Read(GetSavePath()))
        return;
    position = checkpoint.position;
    lookDirection = checkpoint.lookDirection;
    fogMaxDistance = checkpoint.fogMaxDistance;
    fogMinDistance = checkpoint.fogMinDistance;
    fogColor = checkpoint.fogColor;
    sunColor = checkpoint.sunColor;
    sunDirection = checkpoint.sunDirection;
}

void WriteSaveFile(float positionX, float positionY, float positionZ, float lookX, float lookY, float lookZ,
                   float fogMaxDistance, float fogMinDistance, float fogR, float fogG, float fogB, float sunR,
                   float sunG, float sunB, float sunDirectionX, float sunDirectionY, float sunDirectionZ)
{
    // The maximum fog distance comes before the minimum, as in ToValues; swapped floats would
    // still compile.
    const float values[CheckpointFile::ValueCount] = {positionX, positionY, positionZ, lookX, lookY, lookZ,
                                                       fogMaxDistance, fogMinDistance, fogR, fogG, fogB, sunR,
                                                       sunG, sunB, sunDirectionX, sunDirectionY, sunDirectionZ};
    CheckpointFile checkpoint;
    checkpoint.FromValues(values);
    checkpoint.Write(GetSavePath());
}
