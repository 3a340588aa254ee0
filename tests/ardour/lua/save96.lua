-- The 96 kHz session that is saved and loaded again: program 0's person 0 set alone by index
-- on a new instance (person0_alone.lua); the host's view of every parameter is written out,
-- the session saved and closed.
--
-- No program is selected through the host here: Ardour 7.3 restores a VST3 plug-in's last
-- program before its state block, the program load reports every parameter to Ardour as an
-- edit, and Ardour replays those edits after the state, so edits made after a program
-- selection come back as the program's values. The VST 2 plug-in is not affected.
local scripts = assert (arg[1], "script folder")
local V = dofile (scripts .. "/velmora_session.lua")
local format, exports = V.arg ("format"), V.arg ("exports")

V.openSession (V.arg ("folder"), "reload96", 96000)
local plugin = V.buildTrack (format)
V.checkParameters (plugin, format)
V.setAll (plugin, assert (loadfile (scripts .. "/person0_alone.lua")) (V))
V.writeValues (plugin, exports .. "/values-saved.txt")
V.check (Session:save_state ("", false, false, false, false, false) == 0, "Ardour could not save the session")
V.closeSession ()
