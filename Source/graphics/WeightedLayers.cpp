/*
 * Sends the two layer weights to the program in use.
 */
#include "graphics/WeightedLayers.h"

#include <GL/glew.h>

void WeightedLayers::UploadWeights(int secondLocation, int thirdLocation) const
{
    glUniform1f(secondLocation, alphaText2);
    glUniform1f(thirdLocation, alphaText3);
}
