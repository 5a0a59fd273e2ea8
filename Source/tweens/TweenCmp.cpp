#include "tweens/TweenCmp.h"

#include "core/Conversions.h"
#include "objects/Deserializer.h"
#include "objects/Serializer.h"
#include "tweens/Tween.h"
#include "tweens/TweenManager.h"

#include <algorithm>

TweenCmp::~TweenCmp()
{
    Unregister();
    for (Tween* tween : Tweens)
        delete tween;
    Tweens.clear();
    DeleteList.clear();
}

void TweenCmp::Init()
{
    if (TweenManager* manager = TweenManager::Get())
        manager->RegisterComponent(this);
    for (Tween* tween : Tweens)
        tween->Start();
}

void TweenCmp::Update(float dt)
{
    DeleteQueued();
    // By index: a callback may append tweens, and those run in this same pass. The tweens their own callbacks
    // append wait for the next frame: a chain of tweens each shorter than a slow frame would otherwise make and
    // finish tweens without end inside one pass.
    const std::size_t atStart = Tweens.size();
    std::size_t appendedByFirst = atStart;
    for (std::size_t i = 0; i < Tweens.size() && i < appendedByFirst; ++i)
    {
        Tweens[i]->Update(dt);
        if (i < atStart)
            appendedByFirst = Tweens.size();
    }
}

void TweenCmp::DeleteQueued()
{
    for (Tween* tween : DeleteList)
    {
        Tweens.erase(std::remove(Tweens.begin(), Tweens.end(), tween), Tweens.end());
        delete tween;
    }
    DeleteList.clear();
}

void TweenCmp::QueueDelete(Tween* tween)
{
    // A tween removed in the frame it finished (or removed twice) is still deleted once only.
    if (std::find(DeleteList.begin(), DeleteList.end(), tween) == DeleteList.end())
        DeleteList.push_back(tween);
}

void TweenCmp::AddTween(Tween* tween)
{
    tween->Owner = this;
    tween->Id = static_cast<unsigned>(Tweens.size());
    Tweens.push_back(tween);
}

void TweenCmp::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag != "Tween")
            continue;
        auto* tween = new Tween();
        AddTween(tween);
        tween->Deserialize(reader);
    } while (reader.Next());
    reader.Leave();
}

void TweenCmp::Serialize(Deserializer& writer)
{
    std::vector<const Tween*> written;
    for (const Tween* tween : Tweens)
        if (tween->IsWritten())
            written.push_back(tween);
    if (written.empty())
        return;
    writer.BeginElement(TypeName);
    // Each tween goes in as the first child, so the last is written first.
    for (auto tween = written.rbegin(); tween != written.rend(); ++tween)
        (*tween)->Serialize(writer);
    writer.EndElement();
}

std::string TweenCmp::GetEditorText()
{
    std::string text = "Tween#";
    for (const Tween* tween : Tweens)
        text += tween->GetEditorText();
    return text;
}

Tween* TweenCmp::FindTween(const std::string& name) const
{
    for (Tween* tween : Tweens)
        if (tween->Name == name)
            return tween;
    return nullptr;
}

namespace
{
// The text from the position up to the next "#", and the position after it; npos when there is no "#".
std::string TokenAt(const std::string& text, std::size_t& position)
{
    const std::size_t end = text.find('#', position);
    if (end == std::string::npos)
    {
        position = std::string::npos;
        return "";
    }
    std::string token = text.substr(position, end - position);
    position = end + 1;
    return token;
}
}

void TweenCmp::ParseEditorText(const std::string& text, int& index)
{
    while (index >= 0 && static_cast<std::size_t>(index) + 1 < text.size())
    {
        std::size_t position = static_cast<std::size_t>(index);
        TokenAt(text, position); // the "Tw" mark
        if (position == std::string::npos)
        {
            index = -1;
            return;
        }
        unsigned id = 0;
        const std::string idText = TokenAt(text, position);
        // A text cut short (no id or no "EndTw") ends the parse instead of running past its end.
        const std::size_t end = position == std::string::npos ? position : text.find("EndTw", position);
        if (end == std::string::npos)
        {
            index = -1;
            return;
        }
        StringToUInt(idText, id);
        const std::string body = text.substr(position, end - position);
        index = static_cast<int>(end + 5);
        if (static_cast<std::size_t>(index) < text.size() && text[static_cast<std::size_t>(index)] == '#')
            ++index;
        for (Tween* tween : Tweens)
            if (tween->Id == id)
            {
                tween->ParseEditorText(body);
                break;
            }
    }
}

void TweenCmp::Unregister()
{
    TweenManager* manager = TweenManager::Get();
    if (manager && manager->UnregisterComponent(this))
        Terminate();
}
