#pragma once

// Level pieces for the laser tests: objects with a Transform, a box and extra components, written as the
// level files write them.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace LaserLevels
{
inline std::string F(float v) { return std::to_string(v); }

/// The rotation (x, y, z, w) an emitter uses to shoot along +x.
inline const glm::vec4 AlongPlusX{-0.5f, -0.5f, -0.5f, 0.5f};
/// Half a right angle about y: a box that turns a beam along x into one along z.
inline const glm::vec4 TurnedHalfRight{0.0f, 0.382683f, 0.0f, 0.923880f};
inline const glm::vec4 Unturned{0.0f, 0.0f, 0.0f, 1.0f};

/// A named object with a Transform, a resolving (or not) collision box of the half sizes, the extra
/// elements (components and child objects) and no Space.
inline std::string ObjectXml(const std::string& name, const glm::vec3& position, const glm::vec4& rotation,
                          const glm::vec3& half, const std::string& extra = "", bool resolve = true,
                          const glm::vec3& scale = glm::vec3(1.0f))
{
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + F(position.x) + "\" Y=\"" + F(position.y) +
           "\" Z=\"" + F(position.z) + "\"/><Rot X=\"" + F(rotation.x) + "\" Y=\"" + F(rotation.y) + "\" Z=\"" +
           F(rotation.z) + "\" W=\"" + F(rotation.w) + "\"/><Sca X=\"" + F(scale.x) + "\" Y=\"" + F(scale.y) +
           "\" Z=\"" + F(scale.z) + "\"/></Transform><CollisionCmp><ResolveCollision bool=\"" + (resolve ? "1" : "0") +
           "\"/><OBB><LocalSca X=\"" + F(half.x) + "\" Y=\"" + F(half.y) + "\" Z=\"" + F(half.z) +
           "\"/></OBB></CollisionCmp>" + extra + "</GameObject>\n";
}

/// The glow renderable of emitters, receivers, door frames and wings.
inline std::string GlowXml()
{
    return "<RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><VertShader string=\"SpecNorm.vert\"/>"
           "<FragShader string=\"SpecNormMultiTex.frag\"/></RenderableSpecNormMultiTex>";
}

inline std::string EmitterXml(const glm::vec3& position, const glm::vec4& rotation = AlongPlusX)
{
    return ObjectXml("LaserEmitter", position, rotation, {1, 1, 1}, GlowXml() + "<LaserEmitterStaticBehavior/>");
}

inline std::string ReceiverXml(const glm::vec3& position, int id, float scaleZ = 1.0f)
{
    return ObjectXml("LRS", position, Unturned, {5, 5, 5},
                  GlowXml() + "<LaserReceiverStaticBehavior><ID int=\"" + std::to_string(id) +
                      "\"/></LaserReceiverStaticBehavior>",
                  true, {1, 1, scaleZ});
}

/// A door at the position waiting for the IDs, closing on TriggerID; its core blocks x from -5 to 5.
inline std::string DoorXml(const glm::vec3& position, std::initializer_list<int> ids, int triggerID)
{
    std::string behavior = "<LaserDoorBehavior>";
    for (int id : ids)
        behavior += "<ID int=\"" + std::to_string(id) + "\"/>";
    behavior += "<TriggerID int=\"" + std::to_string(triggerID) + "\"/></LaserDoorBehavior>";
    const std::string core = ObjectXml("LDC", {0, 0, 0}, Unturned, {5, 20, 20});
    auto wing = [](const std::string& name, float x) {
        return "<GameObject name=\"" + name + "\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" + F(x) +
               "\" Y=\"0\" Z=\"0\"/></Transform>" + GlowXml() + "</GameObject>";
    };
    return "<GameObject name=\"LaserDoor\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" + F(position.x) + "\" Y=\"" +
           F(position.y) + "\" Z=\"" + F(position.z) + "\"/></Transform>" + GlowXml() + behavior + core +
           wing("LDD1", -10) + wing("LDD2", 10) + "</GameObject>\n";
}
}
