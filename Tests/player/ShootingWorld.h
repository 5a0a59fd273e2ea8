#pragma once

// A player on a floor with one column 30 units ahead, the five crosshair parts and the hand with its eleven
// parts, on the real managers at 1/60 s. The view is pointed at the column or at the sky by hand.

#include "PlayerWorld.h"

#include "graphics/Light.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableShoot.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "player/HandBehavior.h"
#include "player/ShootBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include "core/KeyCodes.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace ShootingLevels
{
inline std::string TransformXml(float x, float y, float z, float sx = 1, float sy = 1, float sz = 1)
{
    auto f = [](float v) { return std::to_string(v); };
    return "<Transform><Pos X=\"" + f(x) + "\" Y=\"" + f(y) + "\" Z=\"" + f(z) + "\"/><Sca X=\"" + f(sx) +
           "\" Y=\"" + f(sy) + "\" Z=\"" + f(sz) + "\"/></Transform>";
}

/// A column of the name at (30, 0, 0) with a resolving box the ray can meet, in the given state.
inline std::string Column(const std::string& name, int state, bool blocked = false)
{
    return "<GameObject name=\"" + name + "\"><NeedSpace bool=\"0\"/>" + TransformXml(30, 0, 0, 10, 1, 10) +
           "<RenderableColumn><VertShader string=\"Column.vert\"/><FragShader string=\"Column.frag\"/>"
           "</RenderableColumn><ColumnBehavior><columnState int=\"" + std::to_string(state) +
           "\"/><Blocked bool=\"" + (blocked ? "1" : "0") +
           "\"/></ColumnBehavior><CollisionCmp><ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"0.3\" Y=\"4\" "
           "Z=\"0.3\"/></OBB></CollisionCmp></GameObject>\n";
}

inline std::string Crosshair()
{
    std::string text;
    for (const char* name : PlayerShooting::CrosshairNames())
        text += std::string("<GameObject name=\"") + name + "\"><NeedSpace bool=\"0\"/>" + TransformXml(0, 0, 0) +
                "<RenderableHUD><Mesh string=\"Quad.obj\"/><VertShader string=\"HUD.vert\"/><FragShader "
                "string=\"HUD.frag\"/><Alpha float=\"1\"/></RenderableHUD></GameObject>\n";
    return text;
}

inline std::string Renderable()
{
    return "<RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><VertShader string=\"SpecNorm.vert\"/>"
           "<FragShader string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"0\"/><AlphaText3 float=\"0\"/>"
           "</RenderableSpecNormMultiTex>";
}

/// "Palma" with its light and behaviour, and its eleven parts as children (names byte for byte).
inline std::string Hand()
{
    std::string text = "<GameObject name=\"Palma\"><NeedSpace bool=\"0\"/>" + TransformXml(0, 0, 0) + Renderable() +
                       "<Light><Type int=\"1\"/><Radius float=\"10\"/></Light><HandBehavior/>";
    for (const char* name : HandBehavior::PartNames())
        text += std::string("<GameObject name=\"") + name + "\"><NeedSpace bool=\"0\"/>" +
                TransformXml(0, 0.277f, 0.2f) + Renderable() + "</GameObject>";
    return text + "</GameObject>\n";
}
}

class ShootingWorld : public PlayerWorld
{
public:
    ShootingWorld() : PlayerWorld(true) {}

    /// The level with the given extra objects; the player stands on the floor and plays.
    void Start(const std::string& extra) { StartLevel(PlayerLevels::Floor() + PlayerLevels::Player(0, 5, 0) + extra); }
    /// A level that brings its own player and floor.
    void StartLevel(const std::string& objects)
    {
        Load(objects);
        player = StartPlaying();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(SettleOnGround());
    }

    /// Points the view at the column's middle, or up into the sky.
    void AimAtColumn() { Aim(glm::vec3(30.0f, 0.0f, 0.0f)); }
    void AimAtSky() { Aim(CurrentCamera().eye + glm::vec3(1.0f, 1.0f, 0.0f)); }
    void Aim(const glm::vec3& point)
    {
        Camera& camera = CurrentCamera();
        camera.direction = glm::normalize(point - camera.eye);
        camera.target = camera.eye + camera.direction;
    }

    /// Presses the mouse button for one frame, then releases it in the next.
    void Click(int button)
    {
        snapshot.SetMouseButton(button, true);
        Frame();
        snapshot.SetMouseButton(button, false);
    }

    HandBehavior* Hand()
    {
        GameObject* palm = Find("Palma");
        return palm ? palm->Get<HandBehavior>() : nullptr;
    }
    ColumnBehavior* ColumnNamed(const std::string& name) { return Find(name)->Get<ColumnBehavior>(); }
    RenderableHUD* Hud(int part)
    {
        return static_cast<RenderableHUD*>(Find(PlayerShooting::CrosshairNames()[part])->has("RenderableHUD"));
    }
    Transform* HudTransform(int part) { return TransformOf(PlayerShooting::CrosshairNames()[part]); }

    /// Frames until the seconds have passed, plus the one in which a tween of that length completes.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 1; }

    PlayerBehavior* player = nullptr;
};
