#include "flow/TriggerBehavior.h"

#include "core/EventManager.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "physics/CollisionCmp.h"

#include <string>

void TriggerBehavior::Init()
{
    Behavior::Init();
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
}

void TriggerBehavior::Update(float)
{
    if (collision && collision->FindCollisionWith("Player"))
        Fire();
}

void TriggerBehavior::Fire()
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].kind = EventParam::Int;
    params["ID"].intValue = ID;
    params["EventType"].kind = EventParam::Int;
    params["EventType"].intValue = EventType;
    events->SetParams("TriggerActivate", params);
    events->Send("TriggerActivate");
}

void TriggerBehavior::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name;
        reader.GetElementName(name);
        if (name == "ID")
            reader.ReadInt(ID);
        else if (name == "EventType")
            reader.ReadInt(EventType);
    } while (reader.Next());
    reader.Leave();
}

void TriggerBehavior::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    writer.BeginElement("ID");
    writer.WriteInt(ID);
    writer.AddSiblingElement("EventType");
    writer.WriteInt(EventType);
    writer.EndElement();
    writer.EndElement();
}
