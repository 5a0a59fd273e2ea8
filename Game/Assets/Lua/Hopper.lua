-- Hops when the player presses L: up two units and back down over 40 frames, with its object's hop sound.
local hopSound = "player_jump.mp3"
local hopFrames = 40
local hopHeight = 2
local left = 0
local restY = nil
hops = 0

local function StartHop(obj)
    left = hopFrames
    hops = hops + 1
    local audio = obj:has("AudioCmp")
    local sound = audio and audio:GetSound(hopSound)
    if sound then
        sound:Play()
    end
end

function Update(obj)
    local p = obj:GetPosition()
    if restY == nil then
        restY = p.y
    end
    if left == 0 and INPUT:KeyIsTriggered(Input.DIK_L) then
        StartHop(obj)
    end
    if left > 0 then
        left = left - 1
        local t = (hopFrames - left) / hopFrames
        obj:SetPosition(p.x, restY + math.sin(t * math.pi) * hopHeight, p.z)
    end
end

function OnExit(obj)
end
