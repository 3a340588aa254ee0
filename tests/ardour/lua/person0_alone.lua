-- Program 0's person 0 heard alone. Its shift (160 * 0.7773972749710083 - 80 = +44.38 Hz) and
-- delay (0.3079850077629089 of a third of a second, about 0.1027 s) are left as the new
-- instance mapped them when it was constructed, before the host prepared it at the session
-- rate: they come out right only if the plug-in maps them again for the new rate. Only what
-- does not depend on the rate is set here: solo on person 0, centred, no delay modulation,
-- no spread, reverb or dry signal, "Output Wet" 0.5.
local V = ...
local P = V.P

return {
	[P.personSelected] = 0, [P.solo] = 1, [P.wet] = 0.5, [P.dry] = 0, [P.spread] = 0, [P.reverbWet] = 0,
	[V.personParameter (0, 4)] = 0, [V.personParameter (0, 6)] = 0.5,
}
