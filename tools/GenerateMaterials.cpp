// Writes the textures of the sample materials, sky box, columns and multi-texture mesh.
// Usage: ostrel_generate_materials <Game folder>
#include "graphics/MaterialTextures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : ".";
    bool ok = true;
    for (const MaterialTextures::Named& t : MaterialTextures::SampleSet())
        ok = WriteDds(game + "/Assets/Textures/" + t.fileName, t.image) && ok;
    std::printf(ok ? "material textures written\n" : "could not write the material textures\n");
    return ok ? 0 : 1;
}
