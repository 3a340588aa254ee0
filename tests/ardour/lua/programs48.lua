-- A 48 kHz session in 128-sample blocks that steps through factory programs the way a user
-- goes through Ardour's preset list: on to the next as soon as the host shows the person count.
-- With short blocks the blocks that follow a selection come at once, as in a session set up for
-- low latency. The last program is saved (the snapshot "stepped") with the host's view of its
-- values.
local scripts = assert (arg[1], "script folder")
local V = dofile (scripts .. "/velmora_session.lua")
local format, exports = V.arg ("format"), V.arg ("exports")

V.openSession (V.arg ("folder"), "programs48", 48000, 128)
local plugin = V.buildTrack (format)

-- Neighbours differ in person count, so each selection shows in the first parameter.
local steps = { { 7, 40 }, { 11, 10 }, { 20, 60 }, { 0, 50 }, { 26, 4 }, { 23, 13 } }
for round = 1, 3 do
	for _, step in ipairs (steps) do
		V.selectProgram (plugin, V.programNames[step[1] + 1], step[2])
	end
end
V.writeValues (plugin, exports .. "/values-stepped.txt")
V.check (Session:save_state ("stepped", false, false, false, false, false) == 0, "Ardour could not save the snapshot")
V.closeSession ()
