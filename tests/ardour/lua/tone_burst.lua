ardour {
	["type"]    = "dsp",
	name        = "Velmora Tone Burst",
	category    = "Utility",
	license     = "MIT",
	author      = "Velmora tests",
	description = [[A sine burst tied to the transport position, so every export of a session sees it at the same samples]]
}

-- A cosine, so the burst starts with a full-amplitude step that gives the delay
-- measurement a sharp edge to find in the export.

function dsp_ioconfig ()
	return { { audio_in = -1, audio_out = -1 } }
end

function dsp_params ()
	return {
		{ ["type"] = "input", name = "Frequency", min = 20, max = 20000, default = 1000, unit = "Hz" },
		{ ["type"] = "input", name = "Amplitude", min = 0, max = 1, default = 0.25 },
		{ ["type"] = "input", name = "Start", min = 0, max = 60, default = 0.25, unit = "s" },
		{ ["type"] = "input", name = "Length", min = 0, max = 60, default = 2, unit = "s" },
	}
end

local rate = 48000

function dsp_init (sampleRate)
	rate = sampleRate
end

function dsp_run (ins, outs, n_samples)
	local ctrl = CtrlPorts:array ()
	local frequency, amplitude = ctrl[1], ctrl[2]
	local first = math.floor (ctrl[3] * rate + 0.5)
	local last = first + math.floor (ctrl[4] * rate + 0.5)
	local position = Session:transport_rolling () and Session:transport_sample () or -1

	local a = {}
	for s = 1, n_samples do
		local n = position >= 0 and position + s - 1 or -1
		if n >= first and n < last then
			a[s] = amplitude * math.cos (2 * math.pi * frequency * (n - first) / rate)
		else
			a[s] = 0
		end
	end

	for c = 1, #outs do
		outs[c]:set_table (a, n_samples)
	end
end
