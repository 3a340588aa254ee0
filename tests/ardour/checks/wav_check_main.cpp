// Checks the WAV files that Ardour exported from a session with the plug-in:
//   velmora_wav_check ensemble <wav> --rate=R --persons=FILE --dry=V --wet-silent-until=S --wet-full-from=S
//   velmora_wav_check solo <wav> --rate=R --shift=HZ --delay=S --level=A
// Prints every measure, and "FAIL ..." lines for what is out of range; exits non-zero then.

#include "SignalMeasures.h"
#include "ToneBurst.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace
{
// Shared by expect and every check; checkEnsemble and checkSolo return 1 once it is non-zero,
// including for failures counted in checkSane.
int failures = 0;

// The "ok  " prefix is padded to the width of "FAIL" so the measures line up in the output.
void expect (bool condition, const std::string& what)
{
    std::printf ("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
    if (! condition)
        ++failures;
}

// All three values are always passed as doubles, so a pattern may only use double conversions;
// counts are cast to double by the callers. Unused arguments are ignored, and text past 255
// characters is cut off.
std::string format (const char* pattern, double a, double b = 0, double c = 0)
{
    char text[256];
    std::snprintf (text, sizeof text, pattern, a, b, c);
    return text;
}

// A missing option ends the program with code 2, the same code as a usage error; a value that is
// not a number gives 0 from atof without any message.
double option (const std::map<std::string, std::string>& options, const std::string& name)
{
    const auto it = options.find (name);
    if (it == options.end())
    {
        std::fprintf (stderr, "missing --%s\n", name.c_str());
        std::exit (2);
    }
    return std::atof (it->second.c_str());
}

// Every sample finite, nothing at or above full scale, on every channel.
void checkSane (const WavFile& wav, double rate)
{
    // Count and rate mismatches are recorded as failures, but the loop below still measures
    // whatever channels the file has.
    expect (wav.channels.size() == 2, format ("%g channels (stereo expected)", (double) wav.channels.size()));
    expect (wav.sampleRate == rate, format ("sample rate %g Hz (%g expected)", wav.sampleRate, rate));
    for (size_t c = 0; c < wav.channels.size(); ++c)
    {
        const Level level = measureLevel (wav.channels[c], 0, wav.numFrames());
        expect (level.nonFinite == 0, format ("channel %g: %g samples are NaN or infinite", (double) c, (double) level.nonFinite));
        expect (level.peak < 1.0, format ("channel %g: peak %.4f below full scale", (double) c, level.peak));
    }
}

// One pair from the persons file: shift in Hz and weight, read as whitespace-separated numbers.
struct Person
{
    double shiftHz, weight;
};

int checkEnsemble (const WavFile& wav, const std::map<std::string, std::string>& options)
{
    const double rate = option (options, "rate");
    checkSane (wav, rate);
    // Stops here because the code below indexes channels 0 and 1 and the burst's sample positions.
    if (failures > 0 || wav.numFrames() == 0)
        return 1;

    std::vector<Person> persons;
    {
        // Unlike option(), options.at throws std::out_of_range when --persons is missing. Reading
        // stops at the first pair that does not parse, so an unreadable file yields no persons.
        std::ifstream in (options.at ("persons"));
        Person p;
        while (in >> p.shiftHz >> p.weight)
            persons.push_back (p);
    }
    expect (! persons.empty(), format ("%g persons heard", (double) persons.size()));
    if (persons.empty())
        return 1;

    const ToneBurst burst (rate);
    const double dryValue = option (options, "dry");
    // The dry gain is four times the square of the option, e.g. --dry=0.5 gives 1.0 and --dry=0.25
    // gives 0.25.
    const double dryGain = 4.0 * dryValue * dryValue;

    // While "Output Wet" is automated to 0 the output is the dry input times the dry gain.
    const size_t dryBegin = burst.first() + burst.at (0.05), dryEnd = burst.at (option (options, "wet-silent-until")) - burst.at (0.05);
    // The window starts 50 ms after the burst begins and ends 50 ms before wet-silent-until,
    // keeping clear of the edges of the automation.
    for (size_t c = 0; c < 2; ++c)
    {
        // product / energy is the least-squares gain of the output against the input, printed only
        // for diagnosis; the pass test is on the largest absolute deviation.
        double worst = 0, product = 0, energy = 0;
        for (size_t n = dryBegin; n < dryEnd; ++n)
        {
            const double in = burst.sample (n), out = wav.channels[c][n];
            worst = std::max (worst, std::fabs (out - dryGain * in));
            product += out * in;
            energy += in * in;
        }
        expect (worst < 1e-4, format ("channel %g, wet automated to 0: gain %.6f (dry gain %.6f)", (double) c, product / energy, dryGain)
                                  + format (", largest deviation %.2g", worst));
    }

    // With the wet signal automated in, what is left after removing the dry part is the ensemble.
    const size_t wetBegin = burst.at (option (options, "wet-full-from") + 0.15), wetEnd = burst.end() - burst.at (0.05);
    // Sorting by shift makes front() the lowest and back() the highest shift, which both the band
    // limits and the lone-line test rely on.
    std::sort (persons.begin(), persons.end(), [] (const Person& a, const Person& b) { return a.shiftHz < b.shiftHz; });
    double totalWeight = 0;
    for (const auto& p : persons)
        totalWeight += p.weight;
    // The band runs 60 Hz beyond the lowest and highest shifted frequencies; with a 1000 Hz burst
    // and shifts of -30 and +45 Hz it spans 910 to 1105 Hz.
    const double bandLow = ToneBurst::frequency + persons.front().shiftHz - 60;
    const double bandHigh = ToneBurst::frequency + persons.back().shiftHz + 60;

    double wetEnergy = 0, outEnergy = 0;
    PowerSpectrum summed;
    for (size_t c = 0; c < 2; ++c)
    {
        // Over a window from 150 ms after wet-full-from to 50 ms before the burst ends, the wet
        // part is the output minus the known dry part.
        std::vector<double> wet;
        for (size_t n = wetBegin; n < wetEnd; ++n)
        {
            wet.push_back (wav.channels[c][n] - dryGain * burst.sample (n));
            wetEnergy += wet.back() * wet.back();
            outEnergy += (double) wav.channels[c][n] * wav.channels[c][n];
        }
        const PowerSpectrum s = powerSpectrum (wet, rate);
        // The first channel's spectrum is copied so the sum has its bin layout; the second is
        // added bin by bin, which needs both spectra to be the same length, as they are when both
        // windows match.
        if (summed.power.empty())
            summed = s;
        else
            for (size_t k = 0; k < s.power.size(); ++k)
                summed.power[k] += s.power[k];
    }
    // The ratio is of RMS values over both channels together: wet energy one ninth of the output
    // energy gives 0.333.
    const double wetShare = std::sqrt (wetEnergy / outEnergy);
    expect (wetShare > 0.3, format ("ensemble audible: the wet part is %.3f of the output's RMS", wetShare));
    const double inBand = summed.fraction (bandLow, bandHigh);
    expect (inBand > 0.9, format ("%.3f of the ensemble's power lies between %.1f and %.1f Hz (the persons' shifts)", inBand, bandLow, bandHigh));

    // The person shifted furthest up, when no other comes near it, shows as a line of its
    // own: at its shift, with about its share of the persons' power (the reverb repeats
    // every person in proportion). Lines close together beat with the random start phases;
    // a lone line does not.
    double loneShare = 0, lonePeak = 0;
    const Person& top = persons.back();
    // Needs at least two persons and a gap of more than 20 Hz to the next one down; otherwise
    // loneShare and lonePeak stay 0 in the measure line.
    const bool alone = persons.size() > 1 && top.shiftHz - persons[persons.size() - 2].shiftHz > 20;
    if (alone)
    {
        const double centre = ToneBurst::frequency + top.shiftHz;
        // The power within 6 Hz of the line is divided by the top person's weight fraction: weight
        // 1 of a total 4 with 0.25 of the power gives 1.0.
        loneShare = summed.fraction (centre - 6, centre + 6) / (top.weight / totalWeight);
        lonePeak = summed.peakHz (centre - 6, centre + 6);
        // Its delay modulation moves it by up to about a hertz either way.
        expect (std::fabs (lonePeak - centre) < 2.5, format ("the person shifted furthest up (%+.2f Hz) sounds at %.2f Hz", top.shiftHz, lonePeak));
        expect (loneShare > 0.5 && loneShare < 4.0, format ("with %.2f times its share of the persons' power", loneShare));
    }

    // Delayed persons and the reverb keep sounding after the input stops.
    const Level tail = measureLevel (wav.channels[0], burst.end() + burst.at (0.02), burst.end() + burst.at (0.25));
    // wetEnergy was summed over both channels, hence the factor 2 in the sample count. The tail is
    // measured on the left channel only, from 20 ms to 250 ms after the burst ends.
    const double wetRms = std::sqrt (wetEnergy / (2.0 * (double) (wetEnd - wetBegin)));
    expect (tail.rms > 0.1 * wetRms, format ("after the input stops the output keeps %.3f of the ensemble's RMS", tail.rms / wetRms));

    // Printed whether or not the checks passed, so every run leaves its numbers.
    std::printf ("VELMORA_MEASURE ensemble rate=%g wet_rms=%.4f wet_share=%.3f in_band=%.3f lone_line=%.2fHz lone_share=%.2f tail=%.3f\n",
                 rate, wetRms, wetShare, inBand, lonePeak, loneShare, tail.rms / wetRms);
    return failures > 0 ? 1 : 0;
}

int checkSolo (const WavFile& wav, const std::map<std::string, std::string>& options)
{
    const double rate = option (options, "rate");
    checkSane (wav, rate);
    if (failures > 0 || wav.numFrames() == 0)
        return 1;

    const ToneBurst burst (rate);
    const double shift = option (options, "shift"), delay = option (options, "delay"), level = option (options, "level");
    const auto& left = wav.channels[0];

    // A centred person sounds the same on both sides.
    double sideDifference = 0;
    // The largest absolute difference between the channels over the whole file, silence included.
    for (size_t n = 0; n < wav.numFrames(); ++n)
        sideDifference = std::max (sideDifference, (double) std::fabs (left[n] - wav.channels[1][n]));
    expect (sideDifference < 1e-6, format ("left and right agree within %.2g", sideDifference));

    // The steady window starts 200 ms past the set delay, after the person has come in; the check
    // passes if the peak is within 20 % of --level.
    const Level steady = measureLevel (left, burst.first() + burst.at (delay + 0.2), burst.end());
    expect (std::fabs (steady.peak / level - 1.0) < 0.2, format ("level %.4f (the person's gains give %.4f)", steady.peak, level));

    // The onset is the first sample above half the steady peak; 2400 frames after the burst starts
    // at 48000 Hz gives a delay of 0.05 s.
    const size_t onset = firstIndexAbove (left, burst.first(), wav.numFrames(), (float) (0.5 * steady.peak));
    const double measuredDelay = (double) (onset - burst.first()) / rate;
    expect (std::fabs (measuredDelay - delay) < 1e-3, format ("the person starts %.5f s after the input (%.5f s set)", measuredDelay, delay));
    // This window ends 10 ms short of the set delay, so a small delay error does not let the
    // person's onset into it.
    const Level before = measureLevel (left, burst.first(), burst.first() + burst.at (delay - 0.01));
    expect (before.peak < 0.01 * steady.peak, format ("before that the output stays silent (peak %.2g)", before.peak));

    // The frequency is searched between 800 and 1300 Hz, from 100 ms after the onset, and must lie
    // within 0.3 Hz of the burst frequency plus the shift.
    const double frequency = dominantFrequency (left, onset + burst.at (0.1), burst.end(), rate, 800.0, 1300.0);
    expect (std::fabs (frequency - (ToneBurst::frequency + shift)) < 0.3,
            format ("the 1 kHz input comes out at %.3f Hz (%.3f Hz set)", frequency, ToneBurst::frequency + shift));

    std::printf ("VELMORA_MEASURE solo rate=%g frequency=%.3f delay=%.5f level=%.4f\n", rate, frequency, measuredDelay, steady.peak);
    return failures > 0 ? 1 : 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 marks usage errors, kept apart from code 1 for failed checks.
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: %s ensemble|solo <wav> --name=value ...\n", argv[0]);
        return 2;
    }
    std::map<std::string, std::string> options;
    // Only arguments of the form --name=value count, e.g. "--rate=48000" gives key "rate" and
    // value "48000"; others are ignored, and a later duplicate replaces an earlier one.
    for (int i = 3; i < argc; ++i)
    {
        const std::string a = argv[i];
        const auto equals = a.find ('=');
        if (a.rfind ("--", 0) == 0 && equals != std::string::npos)
            options[a.substr (2, equals - 2)] = a.substr (equals + 1);
    }

    WavFile wav;
    std::string error;
    // An unreadable file counts as a failed check (code 1), not as a usage error.
    if (! readWavFile (argv[2], wav, error))
    {
        std::printf ("FAIL %s\n", error.c_str());
        return 1;
    }
    std::printf ("%s: %zu frames, %g Hz, %d-bit %s\n", argv[2], wav.numFrames(), wav.sampleRate, wav.bitsPerSample, wav.isFloat ? "float" : "integer");

    const std::string command = argv[1];
    if (command == "ensemble")
        return checkEnsemble (wav, options);
    if (command == "solo")
        return checkSolo (wav, options);
    std::fprintf (stderr, "unknown command %s\n", command.c_str());
    return 2;
}
