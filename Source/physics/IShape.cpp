#include "physics/IShape.h"

#include "objects/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

void IShape::UpdateWorldMatrices()
{
    glm::mat4 frame(1.0f);
    glm::vec3 objectScale(1.0f);
    if (transform)
    {
        frame = transform->translationRotationMatrix;
        objectScale = transform->scale;
    }
    rotationTranslationMatrix = glm::translate(frame, LocalPos) * glm::mat4_cast(LocalRot);
    worldMatrix = glm::scale(rotationTranslationMatrix, objectScale * LocalSca);
}
