#include "graphics/RenderableSkybox.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <GL/glew.h>

const char* const RenderableSkybox::UniformNames[UniformCount] = {
    "MV", "P", "Offset", "Offset2", "Offset3", "night_alpha", "textureData", "texture1Data", "texture2Data",
    "textureNightData", "textureNight1Data", "textureNight2Data"};

namespace
{
// Object-file elements and editor keys of the five further textures, in slot order.
const char* const SlotElements[5] = {"Texture2", "Texture3", "TextureNight", "TextureNight2", "TextureNight3"};
const char* const SlotKeys[5] = {"texture2", "texture3", "textureNight1", "textureNight2", "textureNight3"};
}

float RenderableSkybox::AdvanceOffset(float offset, float step)
{
    offset += step;
    return offset > 1.0f ? 0.0f : offset;
}

TextureSlot* RenderableSkybox::SlotFor(const std::string& key, bool editorKey)
{
    for (int i = 0; i < 5; ++i)
        if (key == (editorKey ? SlotKeys[i] : SlotElements[i]))
            return &slots[i];
    return nullptr;
}

void RenderableSkybox::Terminate()
{
    TerminateWith({&slots[0], &slots[1], &slots[2], &slots[3], &slots[4]});
}

void RenderableSkybox::Update(float)
{
    if (owner)
        owner->ForceDraw = true;
    UpdateWith({&slots[0], &slots[1], &slots[2], &slots[3], &slots[4]});
}

void RenderableSkybox::SetUniforms(Camera* camera, bool)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[P], camera->projection);
    Offset = AdvanceOffset(Offset, OffsetInc);
    glUniform1f(locations[OffsetLoc], Offset);
    Offset2 = AdvanceOffset(Offset2, OffsetInc2);
    glUniform1f(locations[Offset2Loc], Offset2);
    Offset3 = AdvanceOffset(Offset3, OffsetInc3);
    glUniform1f(locations[Offset3Loc], Offset3);
    glUniform1f(locations[NightAlpha], night_alpha);
    BindBaseTexture(locations[TextureData]);
    for (int i = 0; i < 5; ++i)
        slots[i].Bind(i + 1, locations[Texture1Data + i]);
}

void RenderableSkybox::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (ReadCommonField(reader, tag))
            return;
        if (TextureSlot* slot = SlotFor(tag, false))
        {
            ComponentFields::ReadString(reader, value);
            slot->Request(value);
        }
        else if (tag == "OffsetInc")
            ComponentFields::ReadFloat(reader, OffsetInc);
        else if (tag == "OffsetInc2")
            ComponentFields::ReadFloat(reader, OffsetInc2);
        else if (tag == "OffsetInc3")
            ComponentFields::ReadFloat(reader, OffsetInc3);
    });
}

void RenderableSkybox::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableSkybox");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    for (int i = 0; i < 5; ++i)
        w.String(SlotElements[i], slots[i].GetName());
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
    w.Float("OffsetInc", OffsetInc);
    w.Float("OffsetInc2", OffsetInc2);
    w.Float("OffsetInc3", OffsetInc3);
}

std::string RenderableSkybox::GetEditorText()
{
    std::string t = "RenderableSkybox#mesh#" + meshName + "#texture1#" + textureName + "#";
    for (int i = 0; i < 5; ++i)
        t += std::string(SlotKeys[i]) + "#" + slots[i].GetName() + "#";
    const std::pair<const char*, float> numbers[] = {{"offset1", Offset},       {"offset2", Offset2},
                                                     {"offset3", Offset3},      {"offsetInc1", OffsetInc},
                                                     {"offsetInc2", OffsetInc2}, {"offsetInc3", OffsetInc3}};
    for (const auto& [key, value] : numbers)
        t += std::string(key) + "#" + FloatToString(value) + "#";
    return t + "vshader#" + vertexShaderName + "#fshader#" + fragmentShaderName + "#";
}

void RenderableSkybox::ApplyEditorText(const std::string& text, std::size_t position)
{
    EditorTextReader in(text, position);
    in.Next();
    while (in.More())
    {
        const std::string key = in.Next();
        if (ApplyCommonKey(in, key, "texture1"))
            continue;
        if (TextureSlot* slot = SlotFor(key, true))
            slot->Replace(in.Next());
        else if (key == "offset1")
            in.Float(Offset);
        else if (key == "offset2")
            in.Float(Offset2);
        else if (key == "offset3")
            in.Float(Offset3);
        else if (key == "offsetInc1")
            in.Float(OffsetInc);
        else if (key == "offsetInc2")
            in.Float(OffsetInc2);
        else if (key == "offsetInc3")
            in.Float(OffsetInc3);
    }
}
