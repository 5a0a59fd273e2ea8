#include "graphics/FrameRateText.h"

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ComponentWriter.h"

void FrameRateText::Init()
{
    if (GraphicsManager* gm = GraphicsManager::Get())
    {
        gm->fpsOn = true;
        switchedOn = true;
    }
}

void FrameRateText::Terminate()
{
    // Only the one that switched the text on switches it off; a Terminate without Init changes nothing.
    if (GraphicsManager* gm = GraphicsManager::Get(); gm && switchedOn)
        gm->fpsOn = false;
    switchedOn = false;
}

void FrameRateText::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "FrameRateText");
}
