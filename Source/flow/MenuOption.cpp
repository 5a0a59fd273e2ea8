/*
 * Holds one menu entry's position, colours and mouse boxes, and draws it as a plain label, a
 * slider, a yes/no check or a resolution chooser. The constructor looks up the slider's scene
 * objects or the current display mode once; after that Update eases the entry towards its target
 * and draws it at the new position. Drawing also recomputes the slider and arrow boxes, so mouse
 * tests on those read the geometry of the last Draw. Language, display modes and cursor are read
 * from singletons, with a fallback value when one is null.
 */
#include "flow/MenuOption.h"

#include "core/Engine.h"
#include "core/InputManager.h"
#include "flow/MenuTextTable.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <glm/vec4.hpp>

#include <array>
#include <iterator>

namespace
{
// One row per label that has a value column. The array is indexed by language number, and a row
// with fewer values than LanguageCount still compiles, with 0 for the rest, which would put the
// column on top of the label.
struct ValueOffsets
{
    int textId;
    std::array<float, MenuTextTable::LanguageCount> byLanguage;
};

// How far right of its label each value column starts, per language: the labels differ in length.
constexpr std::array<ValueOffsets, 5> ValueColumns = {{
    {MenuText::MainVolume, {0.29f, 0.21f, 0.31f, 0.29f, 0.30f}},
    {MenuText::FxVolume, {0.31f, 0.18f, 0.29f, 0.32f, 0.28f}},
    {MenuText::MusicVolume, {0.29f, 0.23f, 0.28f, 0.34f, 0.27f}},
    {MenuText::MouseSensitivity, {0.34f, 0.31f, 0.39f, 0.33f, 0.42f}},
    {MenuText::Resolution, {0.46f, 0.48f, 0.48f, 0.48f, 0.48f}},
}};

int CurrentLanguage()
{
    Engine* engine = Engine::Get();
    return engine ? engine->language : MenuTextTable::FallbackLanguage;
}

// Both corners share the same x, so the box has no width until SetXRange widens it during drawing;
// only the vertical extent is final here.
MenuBox BoxAt(float x, float y)
{
    return MenuBox{{x, y, 0.0f}, {x, y + MenuOption::BoxHeight, 0.0f}};
}

void SetXRange(MenuBox& box, float x0, float x1)
{
    box.corner0.x = x0;
    box.corner1.x = x1;
}

void Outline(const MenuBox& box, const glm::vec3& colour)
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    const glm::vec3 a = box.corner0;
    const glm::vec3 c = box.corner1;
    const glm::vec3 b{c.x, a.y, 0.0f};
    const glm::vec3 d{a.x, c.y, 0.0f};
    graphics->DrawLine2D(a, b, colour);
    graphics->DrawLine2D(b, c, colour);
    graphics->DrawLine2D(c, d, colour);
    graphics->DrawLine2D(d, a, colour);
}

void QueueText(const std::string& text, float x, float y, const glm::vec4& colour)
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->AddText(text, {x, y, 0.0f}, colour);
}
}

MenuOption::MenuOption(int textId, float highlightedX, float restX, float y, float boxWidth, MenuOptionKind kind,
                       const std::string& sliderName)
    : kind(kind), textId(textId), highlightedX(highlightedX), restX(restX), currentX(restX), y(y)
{
    MenuTextTable::Fill();
    this->boxWidth = boxWidth;
    // Built from restX and not moved by Animate, so the hover area stays still while the label
    // slides.
    hoverBox = MenuBox{{restX, y, 0.0f}, {restX + boxWidth, y + BoxHeight, 0.0f}};
    sliderBox = BoxAt(currentX, y);
    leftArrowBox = BoxAt(currentX, y);
    rightArrowBox = BoxAt(currentX, y);
    if (kind == MenuOptionResolution)
        FindModeIndex();
    if (kind == MenuOptionSlider)
        FindSliderObjects(sliderName);
}

MenuOption::~MenuOption() = default;

void MenuOption::FindModeIndex()
{
    Engine* engine = Engine::Get();
    if (!engine)
        return;
    // The index counts positions in the container's own order, the same order GetDisplayMode
    // walks, so it holds only while displayModes is unchanged.
    modeCount = static_cast<int>(engine->displayModes.size());
    // A window size the display does not list starts at the first mode.
    auto found = engine->displayModes.find({engine->width, engine->height});
    modeIndex = found == engine->displayModes.end()
                    ? 0
                    : static_cast<int>(std::distance(engine->displayModes.begin(), found));
}

void MenuOption::FindSliderObjects(const std::string& sliderName)
{
    if (Factory* factory = Factory::Get())
    {
        barObject = factory->FindGameObjectByName("Menu_Slider_Bar_" + sliderName);
        frameObject = factory->FindGameObjectByName("Menu_Slider_Frame_" + sliderName);
    }
    // A level without the bar or the frame shows the label and value column alone.
    if (barObject)
    {
        barTransform = barObject->Get<Transform>();
        barHUD = barObject->Get<RenderableHUD>();
    }
    if (frameObject)
    {
        frameTransform = frameObject->Get<Transform>();
        frameHUD = frameObject->Get<RenderableHUD>();
    }
    if (barTransform)
    {
        // The bar's initial scale is taken as its width at value 100. It has to be read before
        // DrawSlider runs, which overwrites the scale with a fraction of it.
        barWidth = barTransform->scale.x;
        barTransform->position.x = currentX;
        barTransform->position.y = y + BoxHeight / 2.0f;
    }
    if (frameTransform)
    {
        frameTransform->position.x = currentX;
        frameTransform->position.y = y + BoxHeight / 2.0f;
    }
    if (barHUD)
        barHUD->alpha = alpha;
    if (frameHUD)
        frameHUD->alpha = alpha;
}

void MenuOption::Update()
{
    Animate();
    Draw();
}

void MenuOption::Animate()
{
    if (highlightState == Highlighted)
    {
        red = green = blue = 1.0f;
        brightness = 0.9f;
        if (!arrived)
        {
            // Covers a tenth of the remaining distance per call: from 0.1 to 0.2 the steps give
            // 0.11, then 0.119, and arrival comes after about 66 calls. The arrival test is
            // signed, so it relies on highlightedX lying to the right of restX.
            currentX += (highlightedX - currentX) * 0.1f;
            if (highlightedX - currentX < 0.0001f)
                arrived = true;
        }
        return;
    }
    red = green = blue = enabled ? 0.6f : 0.4f;
    brightness = enabled ? 0.7f : 0.5f;
    // Nothing sets arrived on the way back, so the easing goes on until the entry is highlighted
    // again and arrives.
    if (!arrived)
        currentX -= (currentX - restX) * 0.1f;
}

std::string MenuOption::GetLabel() const
{
    return MenuTextTable::Get(CurrentLanguage(), textId);
}

// Leaves offset untouched when it returns false, so Draw can pass its member and ignore the
// result. Mouse sensitivity in language 2 gives 0.39.
bool MenuOption::ValueOffsetFor(int textId, int language, float& offset)
{
    if (language < 0 || language >= MenuTextTable::LanguageCount)
        return false;
    for (const ValueOffsets& column : ValueColumns)
        if (column.textId == textId)
        {
            offset = column.byLanguage[language];
            return true;
        }
    return false;
}

void MenuOption::Draw()
{
    const float textAlpha = enabled ? alpha : alpha * 0.8f;
    const glm::vec4 colour{red, green, blue, textAlpha};
    // Looked up on each draw, so a language change moves the column and its boxes at the next
    // frame.
    ValueOffsetFor(textId, CurrentLanguage(), valueOffset);
    const float v = currentX + valueOffset;
    switch (kind)
    {
    case MenuOptionSlider:
        QueueText(GetLabel(), currentX, y, colour);
        DrawSlider(textAlpha, v);
        break;
    case MenuOptionCheck:
        QueueText(GetLabel() + "  [" +
                      MenuTextTable::Get(CurrentLanguage(), checkValue ? MenuText::Yes : MenuText::No) + "]",
                  currentX, y, colour);
        break;
    case MenuOptionResolution:
        DrawResolution({red, green, blue}, textAlpha, v);
        break;
    default:
        QueueText(GetLabel(), currentX, y, colour);
        break;
    }
    GraphicsManager* graphics = GraphicsManager::Get();
    if (graphics && graphics->fpsOn && boxActive)
        DrawBoxes();
}

void MenuOption::DrawSlider(float textAlpha, float v)
{
    const float fraction = static_cast<float>(sliderValue) / 100.0f;
    // The bar's left edge stays at v + 0.026 while it grows to the right.
    if (barTransform)
    {
        // At value 50 the centre is v + 0.088 with half the width; at 100 it is v + 0.15, the
        // centre of the frame.
        barTransform->position.x = v + 0.026f + 0.124f * fraction;
        barTransform->scale.x = barWidth * fraction;
    }
    const float frameX = v + 0.15f;
    if (frameTransform)
        frameTransform->position.x = frameX;
    // With alpha 1, a highlighted enabled entry gets 0.9, a normal one 0.7, and a normal disabled
    // one 0.5 * 0.8 = 0.4.
    if (barHUD)
        barHUD->alpha = brightness * textAlpha;
    if (frameHUD)
        frameHUD->alpha = brightness * textAlpha;
    SetXRange(sliderBox, frameX - 0.125f, frameX + 0.125f);
}

void MenuOption::DrawResolution(const glm::vec3& colour, float textAlpha, float v)
{
    const auto [width, height] = GetDisplayMode(modeIndex);
    const glm::vec4 textColour{colour, textAlpha};
    QueueText(GetLabel() + "    <     " + std::to_string(width) + "x" + std::to_string(height), currentX, y,
              textColour);
    // Queued apart from the label at the fixed column, so the arrow stays inside its box however
    // many digits the mode has. With v at 0.56 that box runs from 0.535 to 0.605.
    QueueText(">", v, y, textColour);
    SetXRange(leftArrowBox, v - 0.295f, v - 0.225f);
    SetXRange(rightArrowBox, v - 0.025f, v + 0.045f);
}

void MenuOption::DrawBoxes() const
{
    const glm::vec3 colour = hovered ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    Outline(hoverBox, colour);
    // Chosen by text id, not by kind: a new slider or resolution entry needs its id here for its
    // extra boxes to be outlined.
    switch (textId)
    {
    case MenuText::MainVolume:
    case MenuText::FxVolume:
    case MenuText::MusicVolume:
    case MenuText::MouseSensitivity:
        Outline(sliderBox, colour);
        break;
    case MenuText::Resolution:
        Outline(leftArrowBox, colour);
        Outline(rightArrowBox, colour);
        break;
    default:
        break;
    }
}

glm::vec2 MenuOption::MousePosition()
{
    InputManager* input = InputManager::Get();
    return input ? input->normalisedCursor : glm::vec2(0.0f);
}

// A box from 0.375 to 0.625 with the mouse at 0.45 gives 0.3. The two clamps also catch a box that
// still has no width, so the division never sees equal edges.
float MenuOption::GetSliderFraction() const
{
    const float mouseX = MousePosition().x;
    const float x0 = sliderBox.corner0.x;
    const float x1 = sliderBox.corner1.x;
    if (mouseX <= x0)
        return 0.0f;
    if (mouseX >= x1)
        return 1.0f;
    return (mouseX - x0) / (x1 - x0);
}

bool MenuOption::IsOverRightArrow() const
{
    return rightArrowBox.Contains(MousePosition());
}

// Purely geometric: boxActive and enabled are not consulted here.
bool MenuOption::IsUnderMouse() const
{
    return hoverBox.Contains(MousePosition());
}

void MenuOption::SetHighlight(HighlightState state)
{
    highlightState = state;
    // Animate skips the slide towards highlightedX once arrived is set, so each change of state
    // has to clear it.
    arrived = false;
}

// The cast truncates. A float product would round 0.70f * 100 up to 70 and change the number
// shown.
int MenuOption::SliderValueOf(float option)
{
    // In double, as the settings were shown from the start: 0.70f is 0.69999... and shows 69.
    return static_cast<int>(static_cast<double>(option) * 100.0);
}

// Returns 0 by 0 for an index outside the list or without an Engine, which the resolution entry
// shows as 0x0.
std::pair<int, int> GetDisplayMode(int index)
{
    Engine* engine = Engine::Get();
    if (!engine || index < 0 || index >= static_cast<int>(engine->displayModes.size()))
        return {0, 0};
    auto mode = engine->displayModes.begin();
    std::advance(mode, index);
    return *mode;
}
