-- Bobs its object up and down while it circles the spot it started on.
-- The engine calls Update once a frame and passes no frame time, so the steps are per frame.
local frame = 0
local centre = nil

function Update(obj)
    local p = obj:GetPosition()
    if centre == nil then
        centre = { x = p.x, y = p.y, z = p.z }
    end
    frame = frame + 1
    local angle = frame * 0.02
    obj:SetPosition(centre.x + math.cos(angle) * 1.5,
                    centre.y + math.sin(frame * 0.05) * 0.5,
                    centre.z + math.sin(angle) * 1.5)
end

function OnExit(obj)
end
