#include "FactoryPrograms.h"

// Level rule of thumb: the persons' sum is scaled by 5 / sqrt(persons), so a wet knob
// near 0.45 with person gains around the middle keeps every program near unity.
// Reverb size is steep: 0.2 rings for about 2 s, 0.45 for about 6 s, 0.8 for over 15 s.
// A shift moves every partial by the same number of hertz: the common and a person's shift
// together should stay above about -140 Hz, or a sung fundamental near 220 Hz comes out
// below 80 Hz and its modulated copies rumble below 40 Hz.

namespace velmora::programs
{
namespace
{
constexpr auto ramped = Pattern::ramp;
constexpr auto alternating = Pattern::alternate;

std::vector<ProgramDescription> makeFactoryPrograms()
{
    return {
        // A slow, low choir: small mostly downward shifts, moderate delays, a warm room.
        // The first person and the globals are the reference sound of a new instance.
        { .name = "Many Monks", .persons = 50, .selectedPerson = 2, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.46484375f, .dry = 0.3659547567367554f, .spread = 0.2849999964237213f,
                       .pitchAll = 0.5f, .reverbWet = 0.5311110019683838f, .reverbSize = 0.4466669857501984f,
                       .reverbHighCut = 0.7755560278892517f, .reverbLowCut = 0.1044439971446991f },
          .layout = { .shift = shiftsHz (-24.0f, 12.0f), .pitchModGain = between (0.0f, 0.03f),
                      .pitchModSpeed = between (0.05f, 0.35f), .delay = delaysMs (25.0f, 240.0f),
                      .delayModGain = between (0.08f, 0.25f), .delayModSpeed = between (0.1f, 0.35f),
                      .pan = pans (-0.7f, 0.7f), .gain = between (0.4f, 0.6f) },
          .storedPersons = 59,
          .firstPerson = PersonValues { 0.7773972749710083f, 0.0f, 0.09924300014972687f, 0.3079850077629089f,
                                        0.1612800061702728f, 0.1458220034837723f, 0.6567567586898804f, 0.5f } },

        // A crowd packed around the singer in a hall: close voices arriving within a few
        // tens of milliseconds, smeared by diffusion, in a bright room of a few seconds.
        { .name = "Thronged Hall", .persons = 32, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.47f, .dry = 0.35f, .spread = 0.45f, .pitchAll = 0.5f,
                       .reverbWet = 0.5f, .reverbSize = 0.28f, .reverbHighCut = 0.8f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (-12.0f, 12.0f), .pitchModGain = between (0.02f, 0.06f),
                      .pitchModSpeed = between (0.1f, 0.4f), .delay = delaysMs (2.0f, 70.0f),
                      .delayModGain = between (0.03f, 0.12f), .delayModSpeed = between (0.1f, 0.4f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.35f, 0.65f) } },

        // Fifty voices chanting across an arena: roughly in tune, answering from stands a
        // tenth to a third of a second away, dulled by distance, in a long echoing space.
        { .name = "Stadium Chant", .persons = 50, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.46f, .dry = 0.15f, .spread = 0.3f, .pitchAll = 0.5f,
                       .reverbWet = 0.7f, .reverbSize = 0.66f, .reverbHighCut = 0.4f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-25.0f, 25.0f), .pitchModGain = between (0.03f, 0.08f),
                      .pitchModSpeed = between (0.3f, 0.6f), .delay = delaysMs (90.0f, 333.0f),
                      .delayModGain = between (0.15f, 0.4f), .delayModSpeed = between (0.05f, 0.25f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.4f, 0.6f) } },

        // Everyone on earth at once: all sixty persons fanned out from left to right.
        { .name = "Hello Planet!", .persons = 60, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.25f, .spread = 0.4f, .pitchAll = 0.5f,
                       .reverbWet = 0.55f, .reverbSize = 0.55f, .reverbHighCut = 0.7f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (-45.0f, 45.0f), .pitchModGain = between (0.0f, 0.08f),
                      .pitchModSpeed = between (0.0f, 0.6f), .delay = delaysMs (0.0f, 333.0f),
                      .delayModGain = between (0.0f, 0.4f), .delayModSpeed = between (0.0f, 0.6f),
                      .pan = pans (-1.0f, 1.0f, ramped), .gain = between (0.35f, 0.65f) } },

        // Shifted far upwards and torn by fast, deep pitch wobble.
        { .name = "Alien Ripper", .persons = 35, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.46f, .dry = 0.2f, .spread = 0.55f, .pitchAll = pitchAllHz (140.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.3f, .reverbHighCut = 0.85f, .reverbLowCut = 0.2f },
          .layout = { .shift = shiftsHz (20.0f, 80.0f), .pitchModGain = between (0.3f, 0.7f),
                      .pitchModSpeed = between (0.75f, 1.0f), .delay = delaysMs (0.0f, 60.0f),
                      .delayModGain = between (0.2f, 0.6f), .delayModSpeed = between (0.6f, 0.95f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.4f, 0.6f) } },

        // One common downward shift makes every partial inharmonic; the persons barely move,
        // so the result is a hollow, rigid machine voice.
        { .name = "Bodiless Robot", .persons = 44, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.46f, .dry = 0.0f, .spread = 0.7f, .pitchAll = pitchAllHz (-110.0f),
                       .reverbWet = 0.4f, .reverbSize = 0.15f, .reverbHighCut = 0.75f, .reverbLowCut = 0.15f },
          .layout = { .shift = shiftsHz (-2.0f, 2.0f), .delay = delaysMs (0.0f, 25.0f),
                      .pan = pans (-0.8f, 0.8f) } },

        // Rough and strained: wide shifts, fast shaking pitch and delay, thin low end.
        { .name = "Busted Larynx", .persons = 40, .selectedPerson = 0, .axis = 0, .bassCut = true,
          .globals = { .wet = 0.48f, .dry = 0.15f, .spread = 0.3f, .pitchAll = 0.5f,
                       .reverbWet = 0.35f, .reverbSize = 0.2f, .reverbHighCut = 0.55f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (-60.0f, 60.0f), .pitchModGain = between (0.2f, 0.5f),
                      .pitchModSpeed = between (0.7f, 1.0f), .delay = delaysMs (0.0f, 50.0f),
                      .delayModGain = between (0.3f, 0.8f), .delayModSpeed = between (0.7f, 1.0f),
                      .pan = pans (-0.9f, 0.9f), .gain = between (0.4f, 0.6f) } },

        // A gentle choir: near-unison voices with a singer's vibrato of about one hertz.
        { .name = "Choirish", .persons = 40, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.47f, .dry = 0.33f, .spread = 0.25f, .pitchAll = 0.5f,
                       .reverbWet = 0.58f, .reverbSize = 0.5f, .reverbHighCut = 0.72f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-8.0f, 8.0f), .pitchModGain = between (0.03f, 0.08f),
                      .pitchModSpeed = between (0.45f, 0.65f), .delay = delaysMs (10.0f, 120.0f),
                      .delayModGain = between (0.05f, 0.15f), .delayModSpeed = between (0.1f, 0.3f),
                      .pan = pans (-0.8f, 0.8f), .gain = between (0.4f, 0.6f) } },

        // Each later voice is lower and quieter: a cascade falling away.
        { .name = "Descender", .persons = 45, .selectedPerson = 0, .axis = 1, .bassCut = false,
          .globals = { .wet = 0.46f, .dry = 0.3f, .spread = 0.2f, .pitchAll = pitchAllHz (-20.0f),
                       .reverbWet = 0.5f, .reverbSize = 0.45f, .reverbHighCut = 0.7f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (0.0f, -80.0f, ramped), .delay = delaysMs (0.0f, 330.0f, ramped),
                      .delayModGain = between (0.02f, 0.08f), .delayModSpeed = between (0.1f, 0.3f),
                      .pan = pans (-0.6f, 0.6f, ramped), .gain = ramp (0.65f, 0.35f) } },

        // Deep and slithering: a low common shift, wide swaying delays, voices drawn across the field.
        { .name = "Evil Snake", .persons = 45, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.47f, .dry = 0.2f, .spread = 0.45f, .pitchAll = pitchAllHz (-105.0f),
                       .reverbWet = 0.5f, .reverbSize = 0.4f, .reverbHighCut = 0.55f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-25.0f, 25.0f), .pitchModGain = between (0.02f, 0.06f),
                      .pitchModSpeed = between (0.3f, 0.5f), .delay = delaysMs (20.0f, 200.0f),
                      .delayModGain = between (0.4f, 0.8f), .delayModSpeed = between (0.45f, 0.65f),
                      .pan = pans (-1.0f, 1.0f, ramped), .gain = between (0.4f, 0.6f) } },

        // Tight doubles for thickness: tiny shifts and short delays, wide, little room.
        { .name = "Fat Pack", .persons = 45, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.47f, .dry = 0.45f, .spread = 0.15f, .pitchAll = 0.5f,
                       .reverbWet = 0.35f, .reverbSize = 0.2f, .reverbHighCut = 0.8f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (-6.0f, 6.0f), .pitchModGain = between (0.0f, 0.02f),
                      .pitchModSpeed = between (0.2f, 0.5f), .delay = delaysMs (5.0f, 45.0f),
                      .delayModGain = between (0.02f, 0.1f), .delayModSpeed = between (0.1f, 0.4f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.45f, 0.65f) } },

        // Ten tight, steady voices stepped across the stereo field; no modulation, a short room.
        { .name = "Gated Layer", .persons = 10, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.42f, .dry = 0.3f, .spread = 0.0f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.12f, .reverbHighCut = 0.8f, .reverbLowCut = 0.15f },
          .layout = { .shift = shiftsHz (-3.0f, 3.0f), .delay = delaysMs (2.0f, 25.0f, ramped),
                      .pan = pans (-0.9f, 0.9f, ramped) } },

        // Faint, late, slightly raised voices in a dark, long space.
        { .name = "Ghost Maker", .persons = 40, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.2f, .spread = 0.6f, .pitchAll = pitchAllHz (40.0f),
                       .reverbWet = 0.68f, .reverbSize = 0.7f, .reverbHighCut = 0.5f, .reverbLowCut = 0.2f },
          .layout = { .shift = shiftsHz (5.0f, 50.0f), .pitchModGain = between (0.02f, 0.1f),
                      .pitchModSpeed = between (0.0f, 0.3f), .delay = delaysMs (150.0f, 333.0f),
                      .delayModGain = between (0.1f, 0.4f), .delayModSpeed = between (0.0f, 0.3f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.35f, 0.6f) } },

        // Smeared beyond recognition: full spread, every delay, a very long reverb.
        { .name = "Lost in the Wash", .persons = 45, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.25f, .spread = 0.8f, .pitchAll = 0.5f,
                       .reverbWet = 0.7f, .reverbSize = 0.82f, .reverbHighCut = 0.58f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-25.0f, 25.0f), .pitchModGain = between (0.02f, 0.06f),
                      .pitchModSpeed = between (0.0f, 0.4f), .delay = delaysMs (0.0f, 333.0f),
                      .delayModGain = between (0.3f, 0.7f), .delayModSpeed = between (0.0f, 0.3f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.35f, 0.6f) } },

        // Two persons, one per side, with pitch and delay modulated as far and fast as they go.
        { .name = "Mental Breakage", .persons = 2, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.4f, .dry = 0.25f, .spread = 0.3f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.35f, .reverbHighCut = 0.75f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-40.0f, 40.0f), .pitchModGain = between (0.8f, 1.0f),
                      .pitchModSpeed = between (0.8f, 1.0f), .delay = delaysMs (30.0f, 200.0f),
                      .delayModGain = between (0.8f, 1.0f), .delayModSpeed = between (0.75f, 1.0f),
                      .pan = pans (-0.8f, 0.8f, alternating), .gain = between (0.5f, 0.6f) } },

        // Very short delays comb the sound and wide shifts make it clang; a small bright box.
        { .name = "Metal Ear Box", .persons = 35, .selectedPerson = 22, .axis = 0, .bassCut = true,
          .globals = { .wet = 0.45f, .dry = 0.1f, .spread = 0.9f, .pitchAll = pitchAllHz (60.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.12f, .reverbHighCut = 0.9f, .reverbLowCut = 0.25f },
          .layout = { .shift = shiftsHz (-80.0f, 80.0f), .pitchModGain = between (0.0f, 0.02f),
                      .pitchModSpeed = between (0.5f, 0.9f), .delay = delaysMs (1.0f, 12.0f),
                      .delayModGain = between (0.01f, 0.05f), .delayModSpeed = between (0.5f, 0.9f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.4f, 0.6f) } },

        // A low monster bouncing hard between the speakers.
        { .name = "Monster Pan", .persons = 45, .selectedPerson = 15, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.47f, .dry = 0.15f, .spread = 0.3f, .pitchAll = pitchAllHz (-125.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.4f, .reverbHighCut = 0.6f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (-15.0f, 15.0f), .pitchModGain = between (0.02f, 0.05f),
                      .pitchModSpeed = between (0.2f, 0.5f), .delay = delaysMs (10.0f, 250.0f),
                      .delayModGain = between (0.3f, 0.6f), .delayModSpeed = between (0.3f, 0.6f),
                      .pan = pans (-1.0f, 1.0f, alternating), .gain = between (0.4f, 0.6f) } },

        // High, squeaky and jittery: shifted far up with fast flutter.
        { .name = "Mouse Delirium", .persons = 32, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.2f, .spread = 0.3f, .pitchAll = pitchAllHz (300.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.3f, .reverbHighCut = 0.9f, .reverbLowCut = 0.25f },
          .layout = { .shift = shiftsHz (-40.0f, 40.0f), .pitchModGain = between (0.05f, 0.2f),
                      .pitchModSpeed = between (0.8f, 1.0f), .delay = delaysMs (0.0f, 150.0f),
                      .delayModGain = between (0.1f, 0.3f), .delayModSpeed = between (0.7f, 0.95f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.4f, 0.6f) } },

        // Three odd throats: one far below, one at pitch, one far above, left to right.
        { .name = "New species 1", .persons = 3, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.4f, .dry = 0.2f, .spread = 0.5f, .pitchAll = pitchAllHz (70.0f),
                       .reverbWet = 0.5f, .reverbSize = 0.45f, .reverbHighCut = 0.75f, .reverbLowCut = 0.15f },
          .layout = { .shift = shiftsHz (-70.0f, 70.0f, ramped), .pitchModGain = between (0.1f, 0.25f),
                      .pitchModSpeed = between (0.3f, 0.6f), .delay = delaysMs (0.0f, 120.0f, ramped),
                      .delayModGain = between (0.2f, 0.5f), .delayModSpeed = between (0.2f, 0.5f),
                      .pan = pans (-0.8f, 0.8f, ramped) } },

        // Sixty persons spanning the whole shift range: a dense inharmonic swarm.
        { .name = "New species 2", .persons = 60, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.2f, .spread = 0.5f, .pitchAll = pitchAllHz (-50.0f),
                       .reverbWet = 0.5f, .reverbSize = 0.5f, .reverbHighCut = 0.7f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-80.0f, 80.0f, ramped), .pitchModGain = between (0.05f, 0.15f),
                      .pitchModSpeed = between (0.2f, 0.7f), .delay = delaysMs (0.0f, 100.0f),
                      .delayModGain = between (0.05f, 0.3f), .delayModSpeed = between (0.2f, 0.6f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.35f, 0.6f) } },

        // Far down and far away: low shifts, long slowly swelling delays, a huge dark reverb.
        { .name = "Ocean Deep", .persons = 60, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.46f, .dry = 0.2f, .spread = 0.6f, .pitchAll = pitchAllHz (-60.0f),
                       .reverbWet = 0.68f, .reverbSize = 0.78f, .reverbHighCut = 0.42f, .reverbLowCut = 0.05f },
          .layout = { .shift = shiftsHz (-80.0f, -20.0f), .pitchModGain = between (0.01f, 0.04f),
                      .pitchModSpeed = between (0.0f, 0.25f), .delay = delaysMs (150.0f, 333.0f),
                      .delayModGain = between (0.3f, 0.7f), .delayModSpeed = between (0.0f, 0.25f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.4f, 0.6f) } },

        // Unshifted echoes at even steps, answering from side to side and fading.
        { .name = "Slow Mirror", .persons = 21, .selectedPerson = 20, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.4f, .spread = 0.1f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.35f, .reverbHighCut = 0.65f, .reverbLowCut = 0.12f },
          .layout = { .delay = delaysMs (0.0f, 333.0f, ramped), .delayModGain = between (0.02f, 0.06f),
                      .delayModSpeed = between (0.0f, 0.2f), .pan = pans (-0.9f, 0.9f, alternating),
                      .gain = ramp (0.65f, 0.35f) } },

        // Each later voice higher, faster and further right: a rising spiral.
        { .name = "Spin up", .persons = 20, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.3f, .spread = 0.2f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.4f, .reverbHighCut = 0.75f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (0.0f, 80.0f, ramped), .pitchModGain = ramp (0.0f, 0.1f),
                      .pitchModSpeed = ramp (0.2f, 1.0f), .delay = delaysMs (0.0f, 250.0f, ramped),
                      .delayModGain = between (0.05f, 0.2f), .delayModSpeed = between (0.5f, 0.9f),
                      .pan = pans (-1.0f, 1.0f, ramped), .gain = ramp (0.6f, 0.4f) } },

        // A few voices leaning upwards and to the right.
        { .name = "Up Tilt", .persons = 13, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.35f, .spread = 0.15f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.35f, .reverbHighCut = 0.8f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (5.0f, 60.0f, ramped), .pitchModGain = between (0.0f, 0.03f),
                      .pitchModSpeed = between (0.2f, 0.5f), .delay = delaysMs (10.0f, 120.0f, ramped),
                      .delayModGain = between (0.02f, 0.1f), .delayModSpeed = between (0.1f, 0.4f),
                      .pan = pans (0.0f, 1.0f, ramped), .gain = between (0.45f, 0.6f) } },

        // Quick falling bursts sweeping right to left.
        { .name = "Down Fire", .persons = 11, .selectedPerson = 5, .axis = 2, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.3f, .spread = 0.3f, .pitchAll = pitchAllHz (-30.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.3f, .reverbHighCut = 0.7f, .reverbLowCut = 0.1f },
          .layout = { .shift = shiftsHz (0.0f, -80.0f, ramped), .pitchModGain = between (0.05f, 0.15f),
                      .pitchModSpeed = between (0.7f, 0.95f), .delay = delaysMs (0.0f, 90.0f, ramped),
                      .delayModGain = between (0.1f, 0.3f), .delayModSpeed = between (0.6f, 0.9f),
                      .pan = pans (1.0f, -1.0f, ramped), .gain = between (0.45f, 0.6f) } },

        // A stream of echoes, each a little lower and softer, running out over a third of a second.
        { .name = "Pouring", .persons = 17, .selectedPerson = 7, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.45f, .dry = 0.3f, .spread = 0.35f, .pitchAll = 0.5f,
                       .reverbWet = 0.55f, .reverbSize = 0.5f, .reverbHighCut = 0.7f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-4.0f, -40.0f, ramped), .pitchModGain = between (0.01f, 0.04f),
                      .pitchModSpeed = between (0.3f, 0.6f), .delay = delaysMs (0.0f, 333.0f, ramped),
                      .delayModGain = between (0.1f, 0.3f), .delayModSpeed = between (0.2f, 0.5f),
                      .pan = pans (-0.9f, 0.9f), .gain = ramp (0.65f, 0.4f) } },

        // Four high, wavering throats close together.
        { .name = "Alien Vocal", .persons = 4, .selectedPerson = 3, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.4f, .dry = 0.2f, .spread = 0.4f, .pitchAll = pitchAllHz (100.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.35f, .reverbHighCut = 0.8f, .reverbLowCut = 0.15f },
          .layout = { .shift = shiftsHz (40.0f, 80.0f, ramped), .pitchModGain = between (0.2f, 0.4f),
                      .pitchModSpeed = between (0.3f, 0.5f), .delay = delaysMs (0.0f, 60.0f, ramped),
                      .delayModGain = between (0.1f, 0.3f), .delayModSpeed = between (0.3f, 0.5f),
                      .pan = pans (-0.6f, 0.6f, ramped) } },

        // Six heavy voices pressing downwards, dull and close.
        { .name = "Bearing Down", .persons = 6, .selectedPerson = 4, .axis = 1, .bassCut = false,
          .globals = { .wet = 0.42f, .dry = 0.3f, .spread = 0.2f, .pitchAll = pitchAllHz (-90.0f),
                       .reverbWet = 0.45f, .reverbSize = 0.4f, .reverbHighCut = 0.5f, .reverbLowCut = 0.08f },
          .layout = { .shift = shiftsHz (-20.0f, -50.0f, ramped), .pitchModGain = between (0.0f, 0.03f),
                      .pitchModSpeed = between (0.1f, 0.3f), .delay = delaysMs (10.0f, 150.0f, ramped),
                      .delayModGain = between (0.05f, 0.2f), .delayModSpeed = between (0.1f, 0.3f),
                      .pan = pans (-0.7f, 0.7f, ramped), .gain = between (0.5f, 0.6f) } },

        // Plain slapback doubles left and right, unmodulated, lean in the bass.
        { .name = "Slap Happy", .persons = 14, .selectedPerson = 10, .axis = 0, .bassCut = true,
          .globals = { .wet = 0.44f, .dry = 0.45f, .spread = 0.1f, .pitchAll = 0.5f,
                       .reverbWet = 0.35f, .reverbSize = 0.15f, .reverbHighCut = 0.8f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-2.0f, 2.0f), .delay = delaysMs (60.0f, 140.0f),
                      .pan = pans (-0.9f, 0.9f, alternating), .gain = between (0.45f, 0.6f) } },

        // Dense early reflections from every side, nearly unshifted.
        { .name = "Complex Reflection", .persons = 27, .selectedPerson = 1, .axis = 0, .bassCut = true,
          .globals = { .wet = 0.45f, .dry = 0.35f, .spread = 0.5f, .pitchAll = 0.5f,
                       .reverbWet = 0.5f, .reverbSize = 0.3f, .reverbHighCut = 0.75f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-4.0f, 4.0f), .delay = delaysMs (1.0f, 90.0f),
                      .delayModGain = between (0.0f, 0.05f), .delayModSpeed = between (0.0f, 0.3f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.35f, 0.6f) } },

        // Short, raised voices with fast pitch bubbling.
        { .name = "Bubble Rap", .persons = 13, .selectedPerson = 0, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.3f, .spread = 0.3f, .pitchAll = pitchAllHz (50.0f),
                       .reverbWet = 0.4f, .reverbSize = 0.25f, .reverbHighCut = 0.85f, .reverbLowCut = 0.15f },
          .layout = { .shift = shiftsHz (10.0f, 40.0f), .pitchModGain = between (0.1f, 0.3f),
                      .pitchModSpeed = between (0.85f, 1.0f), .delay = delaysMs (0.0f, 50.0f),
                      .delayModGain = between (0.05f, 0.2f), .delayModSpeed = between (0.8f, 1.0f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.45f, 0.6f) } },

        // Deep, swirling delay movement: the voices churn around each other.
        { .name = "Stir", .persons = 12, .selectedPerson = 7, .axis = 0, .bassCut = false,
          .globals = { .wet = 0.44f, .dry = 0.3f, .spread = 0.25f, .pitchAll = 0.5f,
                       .reverbWet = 0.45f, .reverbSize = 0.4f, .reverbHighCut = 0.7f, .reverbLowCut = 0.12f },
          .layout = { .shift = shiftsHz (-10.0f, 10.0f), .pitchModGain = between (0.02f, 0.05f),
                      .pitchModSpeed = between (0.3f, 0.5f), .delay = delaysMs (20.0f, 200.0f),
                      .delayModGain = between (0.5f, 0.9f), .delayModSpeed = between (0.4f, 0.7f),
                      .pan = pans (-1.0f, 1.0f), .gain = between (0.45f, 0.6f) } },
    };
}
} // namespace

const std::vector<ProgramDescription>& factoryPrograms()
{
    static const auto programs = makeFactoryPrograms();
    return programs;
}
} // namespace velmora::programs
