#pragma once

#include <glm/vec3.hpp>

/// A Phong-style material: the colours and shininess a lit renderable uploads as "Ka", "Kd", "Ks" and
/// "Shininess" (files and editor texts name them "Diffuse", "Ambient", "Specular" and "Shininess").
class PhongColours
{
public:
    glm::vec3 Diffuse{0.0f};
    glm::vec3 Ambient{0.0f};
    glm::vec3 Specular{0.0f};
    float Shininess = 0.0f;

protected:
    /// Uploads Ka, Kd, Ks and Shininess to four consecutive locations.
    void UploadColours(const int* kaKdKsShininess) const;
};
