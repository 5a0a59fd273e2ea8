/*
 * Writes the material to the program in use; the locations start with Ambient, although the class
 * declares Diffuse first.
 */
#include "graphics/PhongColours.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

void PhongColours::UploadColours(const int* location) const
{
    glUniform3fv(location[0], 1, glm::value_ptr(Ambient));
    glUniform3fv(location[1], 1, glm::value_ptr(Diffuse));
    glUniform3fv(location[2], 1, glm::value_ptr(Specular));
    glUniform1f(location[3], Shininess);
}
