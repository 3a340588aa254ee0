-- Helpers shared by the Ardour session scripts: start the host, build the test track,
-- check what Ardour sees of the plug-in, drive its programs, parameters and automation,
-- export, and write what the host reads back into files for the shell driver.
--
-- Arguments arrive as name=value pairs on the ardour7-lua command line.
-- Every line that the driver looks for starts with "VELMORA_".

io.stdout:setvbuf ("no")

local M = {}

M.args = {}
for _, a in ipairs (arg or {}) do
	local k, v = a:match ("^([%w_]+)=(.*)$")
	if k then M.args[k] = v end
end

function M.fail (message)
	print ("VELMORA_FAIL " .. message)
	error ("VELMORA_FAIL " .. message, 0)
end

function M.arg (name)
	local v = M.args[name]
	if v == nil or v == "" then M.fail ("missing script argument " .. name) end
	return v
end

local function check (condition, message)
	if not condition then M.fail (message) end
end
M.check = check

-- What the plug-in publishes, in its parameter order.
M.globalNames = {
	"Population", "Person Selected", "Output Wet", "Output Dry", "Rand Lower", "Rand Upper",
	"Solo", "Axis type", "Everyone Spread", "Everyone Frequency", "Reverb Wet", "Reverb Size",
	"Reverb High Cut", "Reverb Low Cut", "Plug-in Active", "Bass Cut",
}
M.personNames = {
	"Pitch Shift", "Pitch Mod Gain", "Pitch Mod Speed", "Delay Time",
	"Delay Mod Gain", "Delay Mod Speed", "Pan", "Gain",
}
M.numParameters = 496

M.programNames = {
	"Many Monks", "Thronged Hall", "Stadium Chant", "Hello Planet!", "Alien Ripper", "Bodiless Robot",
	"Busted Larynx", "Choirish", "Descender", "Evil Snake", "Fat Pack", "Gated Layer", "Ghost Maker",
	"Lost in the Wash", "Mental Breakage", "Metal Ear Box", "Monster Pan", "Mouse Delirium",
	"New species 1", "New species 2", "Ocean Deep", "Slow Mirror", "Spin up", "Up Tilt", "Down Fire",
	"Pouring", "Alien Vocal", "Bearing Down", "Slap Happy", "Complex Reflection", "Bubble Rap", "Stir",
}

function M.expectedName (index)
	if index < 16 then return M.globalNames[index + 1] end
	local person = (index - 16) // 8
	return "P" .. person .. "_" .. M.personNames[(index - 16) % 8 + 1]
end

-- Parameter positions used by the scripts.
M.P = { population = 0, personSelected = 1, wet = 2, dry = 3, solo = 6, spread = 8, reverbWet = 10 }
function M.personParameter (person, suffixIndex)
	return 16 + 8 * person + suffixIndex
end

-- Host start-up ------------------------------------------------------------------------

-- Starts the Dummy backend (with blocks of blockSize samples, when given) and creates (rate
-- given) or loads a session; prints the marker that tells the driver that Ardour itself is up
-- before the plug-in is touched.
function M.openSession (folder, name, rate, blockSize)
	local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
	if backend == nil or backend:isnil () then
		print ("VELMORA_HOST_FAIL the Dummy audio backend is not available")
		error ("VELMORA_HOST_FAIL", 0)
	end
	if blockSize then AudioEngine:set_buffer_size (blockSize) end
	local session
	if rate then
		session = create_session (folder, name, rate)
	else
		session = load_session (folder, name)
	end
	if not session then
		print ("VELMORA_HOST_FAIL Ardour could not " .. (rate and "create" or "load") .. " the session " .. folder)
		error ("VELMORA_HOST_FAIL", 0)
	end
	print ("VELMORA_HOST_UP " .. Session:nominal_sample_rate ())
	if rate then
		check (Session:nominal_sample_rate () == rate, "the session runs at " .. Session:nominal_sample_rate () .. " Hz, not " .. rate)
	end
	if blockSize then
		check (Session:get_block_size () == blockSize, "the session runs " .. Session:get_block_size () .. "-sample blocks, not " .. blockSize)
	end
	return Session:nominal_sample_rate ()
end

function M.closeSession ()
	close_session ()
	print ("VELMORA_DONE")
end

-- Track, test source and plug-in ----------------------------------------------------------

function M.pluginType (format)
	if format == "VST3" then return ARDOUR.PluginType.VST3 end
	if format == "VST2" then return ARDOUR.PluginType.LXVST end
	M.fail ("unknown plug-in format " .. tostring (format))
end

-- A stereo track: the tone burst, then the plug-in, both before the fader. The driver puts
-- the tone burst's script into Ardour's own script folder, where its plug-in list finds it.
function M.buildTrack (format)
	local tracks = Session:new_audio_track (2, 2, nil, 1, "Voice", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	check (tracks:size () == 1, "Ardour could not add a stereo track")
	local track = tracks:front ()

	local burst = ARDOUR.LuaAPI.new_plugin (Session, "Velmora Tone Burst", ARDOUR.PluginType.Lua, "")
	check (not burst:isnil (), "Ardour does not find the Lua tone burst in its script folder")
	check (track:add_processor_by_index (burst, 0, nil, true) == 0, "Ardour could not insert the tone burst")

	local plugin = ARDOUR.LuaAPI.new_plugin (Session, "Velmora", M.pluginType (format), "")
	check (not plugin:isnil (), "Ardour does not know the " .. format .. " plug-in \"Velmora\" (did its scanner index the built file?)")
	check (track:add_processor_by_index (plugin, 1, nil, true) == 0, "Ardour could not insert the " .. format .. " plug-in")
	return plugin
end

-- The plug-in's processor in a loaded session.
function M.findPlugin ()
	for route in Session:get_routes ():iter () do
		for i = 0, 7 do
			local p = route:nth_plugin (i)
			if p:isnil () then break end
			if p:to_insert ():plugin (0):name () == "Velmora" then return p end
		end
	end
	M.fail ("the loaded session has no plug-in named Velmora")
end

-- Parameters ---------------------------------------------------------------------------------

function M.plugin (proc)
	return proc:to_insert ():plugin (0)
end

function M.get (proc, index)
	local ok
	return (ARDOUR.LuaAPI.get_processor_param (proc, index, ok))
end

function M.set (proc, index, value)
	check (ARDOUR.LuaAPI.set_processor_param (proc, index, value), "Ardour refused to set parameter " .. index)
end

-- Name, count and names in order; the host's own bypass, where it adds one, comes last.
function M.checkParameters (proc, format)
	local plug = M.plugin (proc)
	check (plug:name () == "Velmora", "Ardour names the plug-in \"" .. plug:name () .. "\"")
	check (plug:maker () == "Zembrik", "Ardour names the maker \"" .. plug:maker () .. "\"")
	local count = plug:parameter_count ()
	local extra = format == "VST3" and 1 or 0
	print (string.format ("VELMORA_INFO %s: \"%s\" by %s, id %s, %d parameters", format, plug:name (), plug:maker (), plug:unique_id (), count))
	check (count == M.numParameters + extra, "Ardour sees " .. count .. " parameters, expected " .. (M.numParameters + extra))
	local ok
	for i = 0, count - 1 do
		local id = plug:nth_parameter (i, ok)
		local label = plug:parameter_label (id)
		local expected = i < M.numParameters and M.expectedName (i) or "Bypass"
		check (label == expected, "parameter " .. i .. " is \"" .. label .. "\", expected \"" .. expected .. "\"")
		check (plug:parameter_is_input (id) and plug:parameter_is_control (id), "parameter " .. i .. " is not a control input")
	end
	print ("VELMORA_INFO first " .. M.expectedName (0) .. ", last " .. plug:parameter_label (plug:nth_parameter (count - 1, ok)))
end

-- Polls until the host reads the value (program loads may reach it a few cycles later).
function M.waitFor (proc, index, value, what)
	for _ = 1, 300 do
		if math.abs (M.get (proc, index) - value) <= 1e-6 then return end
		ARDOUR.LuaAPI.usleep (10000)
	end
	M.fail (what .. ": parameter " .. index .. " reads " .. M.get (proc, index) .. ", expected " .. value)
end

-- Sets the values and waits until the host reads every one back.
function M.setAll (proc, values)
	for index, value in pairs (values) do M.set (proc, index, value) end
	for index, value in pairs (values) do M.waitFor (proc, index, value, "after setting by index") end
end

-- Programs -----------------------------------------------------------------------------------

-- Every factory program is offered as a preset of the host, in order.
function M.checkProgramList (proc)
	local plug = M.plugin (proc)
	for i, name in ipairs (M.programNames) do
		local preset = plug:preset_by_label (name)
		check (preset ~= nil, "Ardour offers no preset \"" .. name .. "\"")
		check (preset.uri:sub (-5) == string.format (":%04d", i - 1), "preset \"" .. name .. "\" has the uri " .. preset.uri)
		if i == 1 then print ("VELMORA_INFO programs offered as presets, e.g. " .. preset.uri .. " \"" .. preset.label .. "\"") end
	end
end

-- Selects a factory program through the host and waits until its person count shows, as a
-- user stepping through presets would see it; an earlier program must not come back after.
function M.selectProgram (proc, name, persons)
	local plug = M.plugin (proc)
	local preset = plug:preset_by_label (name)
	check (preset ~= nil, "Ardour offers no preset \"" .. name .. "\"")
	check (plug:load_preset (preset), "Ardour could not load the preset \"" .. name .. "\"")
	M.waitFor (proc, M.P.population, persons / 60, "after selecting \"" .. name .. "\"")
	-- With VST3 the program's other values reach Ardour with the blocks after the first, and
	-- Ardour sends its older copy of a parameter back to the plug-in when a script reads it
	-- before then (a race of its own): a few blocks pass before anything else is read.
	ARDOUR.LuaAPI.usleep (200000)
	local population = M.get (proc, M.P.population)
	check (math.abs (population - persons / 60) <= 1e-6,
	       "a while after selecting \"" .. name .. "\", parameter 0 reads " .. population .. ", expected " .. persons / 60)
	check (plug:last_preset ().label == name, "Ardour's last preset is \"" .. plug:last_preset ().label .. "\"")
end

-- Automation ---------------------------------------------------------------------------------

-- points: { { seconds, value }, ... }; the parameter then follows the list while rolling.
function M.automate (proc, index, points, rate)
	local al, cl = ARDOUR.LuaAPI.plugin_automation (proc, index)
	check (not al:isnil (), "Ardour offers no automation list for parameter " .. index)
	cl:clear_list ()
	for _, p in ipairs (points) do
		cl:add (Temporal.timepos_t (math.floor (p[1] * rate + 0.5)), p[2], false, true)
	end
	local ac = proc:to_automatable ():automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, index), false)
	check (not ac:isnil (), "Ardour offers no automation control for parameter " .. index)
	ac:set_automation_state (ARDOUR.AutoState.Play)
end

-- Export -------------------------------------------------------------------------------------

-- Ardour's own "BWAV 32float Export" format at the session rate (the driver installs the
-- preset): float samples keep every NaN, infinity and level that the plug-in produced.
M.floatWavPreset = "1109d04f-9bbb-400e-8021-af40fb02bced"

-- Ardour 7.3's export from the Lua session tool damages Ardour's heap (its export format
-- objects are freed twice: aborts in the export's own teardown or when the session closes,
-- with no plug-in in the session as well). So a script exports once, as its last step, and
-- leaves without closing the session; the driver runs again a script that dies in or after the
-- export.
function M.exportAndExit (folder, name, seconds, rate)
	os.remove (folder .. "/" .. name .. ".wav") -- left by an earlier run that died
	local se = Session:simple_export ()
	se:set_folder (folder)
	se:set_name (name)
	se:set_range (0, math.floor (seconds * rate + 0.5))
	check (se:set_preset (M.floatWavPreset), "Ardour does not find the float WAV export preset")
	check (se:check_outputs (), "Ardour has nothing to export")
	print ("VELMORA_EXPORT_START " .. name)
	check (se:run_export (), "Ardour's export of " .. name .. " failed")
	print ("VELMORA_EXPORTED " .. folder .. "/" .. name .. ".wav")
	-- Stop processing first: exit() tears down Ardour's globals under a running engine.
	AudioEngine:stop (false)
	print ("VELMORA_DONE")
	io.stdout:flush ()
	os.exit (0, false)
end

-- Files for the driver -----------------------------------------------------------------------

-- One line per parameter: index and the normalised value the host reads.
function M.writeValues (proc, path)
	local f = io.open (path, "w")
	check (f ~= nil, "cannot write " .. path)
	for i = 0, M.numParameters - 1 do
		f:write (string.format ("%d %.17g\n", i, M.get (proc, i)))
	end
	f:close ()
end

-- One line per heard person: its frequency shift in Hz and its power share (gain and pan
-- gains as the plug-in maps them), for the export's spectrum check.
function M.writePersons (proc, path)
	local f = io.open (path, "w")
	check (f ~= nil, "cannot write " .. path)
	local population = math.floor (M.get (proc, M.P.population) * 60 + 0.5)
	local function panGain (u) return ((u * u) * -0.5 + 1.5) * u end
	for person = 0, population - 1 do
		local shift = 160 * M.get (proc, M.personParameter (person, 0)) - 80
		local pan = M.get (proc, M.personParameter (person, 6))
		local gain = 0.4 * M.get (proc, M.personParameter (person, 7)) + 0.1
		local weight = gain * gain * (panGain (1 - pan) ^ 2 + panGain (pan) ^ 2)
		f:write (string.format ("%.6f %.6f\n", shift, weight))
	end
	f:close ()
end

return M
