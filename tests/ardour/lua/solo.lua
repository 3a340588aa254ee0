-- A new session at the given rate with program 0's person 0 heard alone (person0_alone.lua),
-- exported.
local scripts = assert (arg[1], "script folder")
local V = dofile (scripts .. "/velmora_session.lua")
local format, exports, name = V.arg ("format"), V.arg ("exports"), V.arg ("name")

local rate = V.openSession (V.arg ("folder"), name, tonumber (V.arg ("rate")))
local plugin = V.buildTrack (format)
V.checkParameters (plugin, format)
V.setAll (plugin, assert (loadfile (scripts .. "/person0_alone.lua")) (V))
V.exportAndExit (exports, name, 3.0, rate)
