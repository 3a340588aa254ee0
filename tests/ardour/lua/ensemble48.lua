-- The 48 kHz session with program 0: what Ardour sees of the plug-in, the factory programs
-- through the host's preset interface, then an export with "Output Wet" automated in from
-- silence, so the export starts with the dry signal alone and then carries the ensemble.
local scripts = assert (arg[1], "script folder")
local V = dofile (scripts .. "/velmora_session.lua")
local format, exports = V.arg ("format"), V.arg ("exports")

local rate = V.openSession (V.arg ("folder"), "ensemble48", 48000)
local plugin = V.buildTrack (format)
V.checkParameters (plugin, format)

V.checkProgramList (plugin)
V.selectProgram (plugin, "Choirish", 40)
V.selectProgram (plugin, "Many Monks", 50)
V.waitFor (plugin, V.personParameter (0, 0), 0.7773972749710083, "program 0, person 0's shift")
V.writePersons (plugin, exports .. "/persons48.txt")

V.automate (plugin, V.P.wet, { { 0, 0 }, { 1.0, 0 }, { 1.25, 0.46484375 }, { 3.0, 0.46484375 } }, rate)
V.exportAndExit (exports, "ensemble48", 3.0, rate)
