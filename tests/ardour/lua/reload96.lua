-- Loads the saved 96 kHz session again (its state edited by the driver in between), writes
-- the host's view of every parameter, saves the state once more as the snapshot "resaved"
-- and exports the person heard alone.
local scripts = assert (arg[1], "script folder")
local V = dofile (scripts .. "/velmora_session.lua")
local format, exports = V.arg ("format"), V.arg ("exports")

local rate = V.openSession (V.arg ("folder"), "reload96")
V.check (rate == 96000, "the session came back at " .. rate .. " Hz")
local plugin = V.findPlugin ()
V.checkParameters (plugin, format)
ARDOUR.LuaAPI.usleep (500000) -- a restored delay fades the person out and in over 10000 samples
V.writeValues (plugin, exports .. "/values-reloaded.txt")
V.check (Session:save_state ("resaved", false, false, false, false, false) == 0, "Ardour could not save the snapshot")
V.exportAndExit (exports, "solo96-reloaded", 3.0, rate)
