/*
 * Draws the sky from six textures and three scrolling offsets. The offsets step in SetUniforms, so
 * the scroll follows the number of draws and not the time passed. The first texture belongs to the
 * base and the other five sit in slots, which Terminate, Update, SetUniforms and DeclareFields all
 * go through in the same order.
 */
#include "graphics/RenderableSkybox.h"

#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <GL/glew.h>

// Must match enum Uniform, and the five names from "texture1Data" on must stay together in slot
// order, because SetUniforms reaches them as Texture1Data + i.
const char* const RenderableSkybox::UniformNames[UniformCount] = {
    "MV", "P", "Offset", "Offset2", "Offset3", "night_alpha", "textureData", "texture1Data", "texture2Data",
    "textureNightData", "textureNight1Data", "textureNight2Data"};

namespace
{
// Object-file elements and editor keys of the five further textures, in slot order.
const char* const SlotElements[5] = {"Texture2", "Texture3", "TextureNight", "TextureNight2", "TextureNight3"};
// Entry i here and in SlotElements describe the same slot: index 2 pairs the element
// "TextureNight" with the key "textureNight1".
const char* const SlotKeys[5] = {"texture2", "texture3", "textureNight1", "textureNight2", "textureNight3"};
}

float RenderableSkybox::AdvanceOffset(float offset, float step)
{
    offset += step;
    // The remainder is dropped: 0.95 plus 0.1 gives 0, not 0.05. A sum of exactly 1 is kept for
    // one draw, and a negative step is not wrapped at all.
    return offset > 1.0f ? 0.0f : offset;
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
    // Each offset steps before its upload, so the first draw already shows one step; any further
    // call of SetUniforms in a frame would speed the sky up.
    Offset = AdvanceOffset(Offset, OffsetInc);
    glUniform1f(locations[OffsetLoc], Offset);
    Offset2 = AdvanceOffset(Offset2, OffsetInc2);
    glUniform1f(locations[Offset2Loc], Offset2);
    Offset3 = AdvanceOffset(Offset3, OffsetInc3);
    glUniform1f(locations[Offset3Loc], Offset3);
    glUniform1f(locations[NightAlpha], night_alpha);
    BindBaseTexture(locations[TextureData]);
    // The slots take numbers 1 to 5, leaving 0 to the base texture. For i = 2 the first night
    // texture gets number 3 and the location of "textureNightData".
    for (int i = 0; i < 5; ++i)
        slots[i].Bind(i + 1, locations[Texture1Data + i]);
}

void RenderableSkybox::DeclareFields(FieldTable& fields)
{
    using R = RenderableSkybox;
    fields.EditorKind("RenderableSkybox");
    DeclareMeshAndTexture<R>(fields, "texture1");
    for (std::size_t i = 0; i < 5; ++i)
        DeclareSlot<R>(fields, SlotElements[i], SlotKeys[i], &R::slots, i);
    DeclareShaders<R>(fields);
    // The offsets themselves step at every draw: only the editor sees them.
    fields.Float<R>("Offset", &R::Offset).EditorKey("offset1").NotInFile();
    fields.Float<R>("Offset2", &R::Offset2).EditorKey("offset2").NotInFile();
    fields.Float<R>("Offset3", &R::Offset3).EditorKey("offset3").NotInFile();
    // Unlike the offsets, the steps are kept in the file, so a saved sky keeps its scroll speed.
    fields.Float<R>("OffsetInc", &R::OffsetInc).EditorKey("offsetInc1");
    fields.Float<R>("OffsetInc2", &R::OffsetInc2).EditorKey("offsetInc2");
    fields.Float<R>("OffsetInc3", &R::OffsetInc3).EditorKey("offsetInc3");
    fields.EditorOrder({"mesh", "texture1", "texture2", "texture3", "textureNight1", "textureNight2", "textureNight3",
                        "offset1", "offset2", "offset3", "offsetInc1", "offsetInc2", "offsetInc3"});
}
