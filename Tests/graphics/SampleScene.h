#pragma once

// Reads a level file into game objects the way the object reader does for the components the renderer
// needs ("Transform", "Renderable", "RenderableHUD", "RenderableBillboard", "Light", "LoadingBehavior"), so renderer tests and benchmarks can
// draw the sample level before the whole object model is wired up.

#include "flow/LoadingBehavior.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableBillboard.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace SampleScene
{
inline glm::vec4 ReadVec4(Serializer& r)
{
    glm::vec4 v(0.0f);
    r.ReadVec3(v.x, v.y, v.z);
    r.ReadFloatAttribute("W", v.w);
    return v;
}

inline void ReadTransform(Serializer& r, Transform& t)
{
    glm::vec3 pos(0.0f), scale(1.0f);
    glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
    if (r.EnterChildren())
    {
        do
        {
            std::string tag;
            r.GetElementName(tag);
            if (tag == "Pos")
                r.ReadVec3(pos.x, pos.y, pos.z);
            else if (tag == "Sca")
                r.ReadVec3(scale.x, scale.y, scale.z);
            else if (tag == "Rot")
            {
                glm::vec4 q = ReadVec4(r);
                rot = glm::quat(q.w, q.x, q.y, q.z);
            }
        } while (r.Next());
        r.Leave();
    }
    t.position = pos;
    t.scale = scale;
    t.worldMatrix = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.0f), scale);
}

inline void ReadLight(Serializer& r, Light& l)
{
    if (!r.EnterChildren())
        return;
    do
    {
        std::string tag;
        r.GetElementName(tag);
        if (tag == "Type")
            r.ReadIntAttribute("int", l.Type);
        else if (tag == "Position")
            l.Position = ReadVec4(r);
        else if (tag == "Direction")
            l.Direction = ReadVec4(r);
        else if (tag == "IntDif")
            r.ReadVec3(l.IntDif.x, l.IntDif.y, l.IntDif.z);
        else if (tag == "IntSpec")
            r.ReadVec3(l.IntSpec.x, l.IntSpec.y, l.IntSpec.z);
        else if (tag == "Attenuation")
            r.ReadVec3(l.Attenuation.x, l.Attenuation.y, l.Attenuation.z);
        else if (tag == "Radius")
            r.ReadFloatAttribute("float", l.Radius);
        else if (tag == "Exponent")
            r.ReadFloatAttribute("float", l.Exponent);
        else if (tag == "Cutoff")
            r.ReadFloatAttribute("float", l.Cutoff);
    } while (r.Next());
    r.Leave();
}

/// Reads the objects of a level file and initialises their components (Transform first).
inline std::vector<GameObject*> Load(const std::string& path)
{
    std::vector<GameObject*> objects;
    XMLSerializer reader(path);
    do
    {
        std::string tag, name;
        reader.GetElementName(tag);
        if (tag != "GameObject")
            continue;
        reader.GetNameAttribute(name);
        auto* o = new GameObject();
        o->Name = name;
        if (reader.EnterChildren())
        {
            do
            {
                reader.GetElementName(tag);
                if (tag == "Transform")
                {
                    auto* t = new Transform();
                    ReadTransform(reader, *t);
                    o->AddComponent(tag, t);
                }
                else if (tag == "Renderable")
                {
                    auto* r = new Renderable();
                    r->Deserialize(reader);
                    o->AddComponent(tag, r);
                }
                else if (tag == "RenderableHUD" || tag == "RenderableBillboard")
                {
                    Component* r = tag == "RenderableHUD" ? static_cast<Component*>(new RenderableHUD())
                                                          : new RenderableBillboard();
                    r->Deserialize(reader);
                    o->AddComponent(tag, r);
                }
                else if (tag == "Light")
                {
                    auto* l = new Light();
                    ReadLight(reader, *l);
                    o->AddComponent(tag, l);
                }
                else if (tag == "LoadingBehavior")
                    o->AddComponent(tag, new LoadingBehavior());
            } while (reader.Next());
            reader.Leave();
        }
        for (const char* kind :
             {"Transform", "Light", "LoadingBehavior", "Renderable", "RenderableBillboard", "RenderableHUD"})
            if (Component* c = o->has(kind))
                c->Init();
        objects.push_back(o);
        if (Factory::instance)
            Factory::instance->objects.push_back(o);
    } while (reader.Next());
    return objects;
}

/// Terminates, destroys and deletes what Load made.
inline void Unload(std::vector<GameObject*>& objects)
{
    for (GameObject* o : objects)
    {
        for (auto& [name, c] : o->Components)
        {
            c->Terminate();
            c->Destroy();
        }
        delete o;
    }
    objects.clear();
    if (Factory::instance)
        Factory::instance->objects.clear();
}
}
