#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <utility>

class GameObject;
class RenderableHUD;
class Transform;

/// What an entry shows after its label.
enum MenuOptionKind : int
{
    MenuOptionText = 0,
    MenuOptionSlider = 1,
    MenuOptionCheck = 2,
    MenuOptionResolution = 3
};

/// The menu text ids the menus decide by (an entry's id is its identity within a menu).
namespace MenuText
{
enum Id : int
{
    Undefined = 0, NewGame = 1, Continue = 2, Options = 3, Credits = 4, Exit = 5, Audio = 6, Video = 7,
    Language = 8, Deutsch = 9, English = 10, Espanol = 11, Euskera = 12, Francais = 13, MainVolume = 14,
    FxVolume = 15, Mute = 16, Resume = 17, Restart = 18, MainMenu = 19, Controls = 20, InvertX = 21,
    InvertY = 22, Yes = 23, No = 24, MusicVolume = 25, MouseSensitivity = 26, FullScreen = 27, Resolution = 28,
    HowToPlay = 29
};
}

/// A rectangle of the screen (-1 to 1 on both axes, y upwards) given by two corners.
struct MenuBox
{
    glm::vec3 corner0{0.0f};
    glm::vec3 corner1{0.0f};

    /// Strictly inside: a point on an edge is outside.
    bool Contains(const glm::vec2& point) const
    {
        return corner0.x < point.x && point.x < corner1.x && corner0.y < point.y && point.y < corner1.y;
    }
};

/// One entry of a menu column: a localised label that slides and brightens while highlighted, optionally
/// followed by a slider bar, an on/off mark or a screen resolution. Held by value in the menus' lists; the
/// objects and components it points to belong to the level.
class MenuOption
{
public:
    static constexpr float BoxHeight = 0.068f;
    enum HighlightState : int
    {
        Highlighted = 0,
        Normal = 1
    };

    /// Builds the entry; the first entry built fills the text table. A slider finds its bar and frame objects
    /// "Menu_Slider_Bar_" + sliderName and "Menu_Slider_Frame_" + sliderName in the level.
    MenuOption(int textId, float highlightedX, float restX, float y, float boxWidth, MenuOptionKind kind,
               const std::string& sliderName = "");
    MenuOption(const MenuOption&) = default;
    MenuOption& operator=(const MenuOption&) = default;
    /// Frees nothing: the slider objects belong to the level.
    virtual ~MenuOption();

    /// The highlight animation (a fixed step per frame), then Draw.
    void Update();
    /// The label in the Engine's language.
    std::string GetLabel() const;
    /// Queues this frame's texts, moves the slider objects and the value boxes.
    void Draw();
    /// The debug outlines of the hover box and of the value boxes.
    void DrawBoxes() const;
    /// Where the mouse stands on the slider box: 0 at or left of it, 1 at or right of it.
    float GetSliderFraction() const;
    bool IsOverRightArrow() const;
    /// Whether the mouse is over the entry's label box.
    bool IsUnderMouse() const;

    /// Highlighted or normal; the slide starts again.
    void SetHighlight(HighlightState state);
    bool IsHighlighted() const { return highlightState == Highlighted; }

    /// A setting shown on a slider: the option × 100, truncated toward zero (0.70 shows 69).
    static int SliderValueOf(float option);
    /// The value offset of the value entries in a language; false for other ids or languages.
    static bool ValueOffsetFor(int textId, int language, float& offset);
    /// The normalised mouse position of the input system ((0, 0) without one).
    static glm::vec2 MousePosition();

    MenuOptionKind kind = MenuOptionText;
    int textId = 0;
    float highlightedX = 0.0f;
    float restX = 0.0f;
    float currentX = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;
    bool arrived = true;
    int highlightState = Normal;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    bool enabled = true;
    MenuBox hoverBox;
    MenuBox sliderBox;
    MenuBox leftArrowBox;
    MenuBox rightArrowBox;
    int sliderValue = 0;
    bool checkValue = false;
    float valueOffset = 0.0f;
    float boxWidth = 0.0f;
    float barWidth = 0.0f;
    float brightness = 0.0f;
    int modeIndex = 0;
    int modeCount = 0;
    bool boxActive = true;
    bool hovered = false;
    GameObject* barObject = nullptr;
    GameObject* frameObject = nullptr;
    RenderableHUD* barHUD = nullptr;
    RenderableHUD* frameHUD = nullptr;
    Transform* barTransform = nullptr;
    Transform* frameTransform = nullptr;

private:
    void FindModeIndex();
    void FindSliderObjects(const std::string& sliderName);
    void Animate();
    void DrawSlider(float textAlpha, float v);
    void DrawResolution(const glm::vec3& colour, float textAlpha, float v);
};

/// The display mode at that position of the Engine's list (ascending, width first), or (0, 0) when there is none.
std::pair<int, int> GetDisplayMode(int index);
