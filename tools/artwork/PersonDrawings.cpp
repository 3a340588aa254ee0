/*
 * Writes each person drawing as SVG text in a 60 x 44 viewBox and can parse it into a
 * juce::Drawable. The drawings differ only in arm pose and, for every index above 0, a thicker
 * waveOutline body outline. personDrawingSvg builds the markup from small string helpers that
 * format numbers and elements. makePersonDrawable parses that same text, so the preview shows
 * exactly what personDrawingSvg produces.
 */
#include "PersonDrawings.h"

namespace artwork
{
namespace
{
// Arm angles in degrees, measured outwards from hanging straight down:
// idle, then the three waving positions (the arms swing in turn).
struct ArmPose
{
    // Degrees outward from hanging down, for the figure's left and right arms.
    float left, right;
};

// Index 0 is the idle pose with both arms 28° out; indices 1 to 3 are the waving poses.
constexpr ArmPose poses[personDrawingCount] = { { 28.0f, 28.0f },
                                                { 105.0f, 160.0f },
                                                { 135.0f, 135.0f },
                                                { 160.0f, 105.0f } };

const char* const skin = "#8cc768";
const char* const shirt = "#7a5bb0";
const char* const trousers = "#56667d";
const char* const shoes = "#23272e";
const char* const hair = "#ff4f9a";
const char* const waveOutline = "#ff8c1a";

constexpr float shoulderY = 21.5f;
constexpr float shoulderOffset = 5.2f;
constexpr float armLength = 10.5f;
constexpr float armHalfWidth = 1.9f;
constexpr float handRadius = 2.3f;

// Formats to two decimals, then strips trailing zeros and a bare point: 12.20 gives "12.2" and
// 30.00 gives "30". The loop requires a '.', so "10" is never cut to "1".
juce::String number (float value)
{
    auto text = juce::String (value, 2);
    while (text.containsChar ('.') && (text.endsWithChar ('0') || text.endsWithChar ('.')))
        text = text.dropLastCharacters (1);
    return text;
}

juce::String point (juce::Point<float> p)
{
    return number (p.x) + "," + number (p.y);
}

// Wraps an element in a self-closing tag with fill, stroke, stroke width and round joins. The
// defaults are a black stroke 0.9 wide.
juce::String outlined (const juce::String& element, const char* fill, const char* stroke = "#000000",
                       float strokeWidth = 0.9f)
{
    return "  <" + element + " fill=\"" + fill + "\" stroke=\"" + stroke + "\" stroke-width=\""
         + number (strokeWidth) + "\" stroke-linejoin=\"round\"/>\n";
}

juce::String ellipse (float cx, float cy, float rx, float ry)
{
    return "ellipse cx=\"" + number (cx) + "\" cy=\"" + number (cy) + "\" rx=\"" + number (rx) + "\" ry=\""
         + number (ry) + "\"";
}

juce::String circle (float cx, float cy, float r)
{
    return "circle cx=\"" + number (cx) + "\" cy=\"" + number (cy) + "\" r=\"" + number (r) + "\"";
}

// One arm as a capsule from the shoulder to the wrist, with its hand.
juce::String arm (float side, float degrees)
{
    const auto angle = juce::degreesToRadians (degrees);
    const juce::Point<float> shoulder { 30.0f + side * shoulderOffset, shoulderY };
    // 0° points straight down (+y) and 90° points horizontally outward. side = -1 mirrors the x
    // direction for the left arm.
    const juce::Point<float> direction { side * std::sin (angle), std::cos (angle) };
    // For the right arm at 0°, the wrist is (35.2, 21.5 + 10.5) = (35.2, 32) and across is (-1.9,
    // 0).
    const auto wrist = shoulder + direction * armLength;
    const juce::Point<float> across { -direction.y * armHalfWidth, direction.x * armHalfWidth };

    // Mirroring the arm reverses the winding of its outline, so the arc sweep flag flips with side
    // to keep both rounded ends bulging outward.
    const auto sweep = side > 0.0f ? "0" : "1";
    const auto r = number (armHalfWidth);
    const auto sleeve = "path d=\"M" + point (shoulder + across) + " L" + point (wrist + across) + " A" + r + ","
                      + r + " 0 0," + sweep + " " + point (wrist - across) + " L" + point (shoulder - across)
                      + " A" + r + "," + r + " 0 0," + sweep + " " + point (shoulder + across) + " Z\"";

    // The hand is drawn after the sleeve, so it covers the wrist end.
    return outlined (sleeve, shirt) + outlined (circle (wrist.x, wrist.y, handRadius), skin);
}
} // namespace

juce::String personDrawingFileName (int index)
{
    // There is no range check here: index 7 gives "ZombieWave7.svg".
    return index == 0 ? juce::String ("ZombiePunk.svg") : "ZombieWave" + juce::String (index) + ".svg";
}

juce::String personDrawingSvg (int index)
{
    // The pose index is clamped, so a negative index gets the idle pose and any index above 3 gets
    // pose 3. waving uses the unclamped index, so index 5 waves with pose 3.
    const auto pose = poses[juce::jlimit (0, personDrawingCount - 1, index)];
    const bool waving = index > 0;

    juce::String svg;
    // A width and height of 100% together with the viewBox let the drawing scale to whatever area
    // it is drawn into.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\" height=\"100%\" "
           "viewBox=\"0 0 60 44\">\n";

    // Shadow on the ground.
    svg << "  <" << ellipse (30.0f, 42.4f, 10.0f, 1.5f) << " fill=\"#000000\" fill-opacity=\"0.3\"/>\n";

    // Legs and shoes.
    svg << outlined (ellipse (26.6f, 36.0f, 2.5f, 5.2f), trousers)
        << outlined (ellipse (33.4f, 36.0f, 2.5f, 5.2f), trousers)
        << outlined (ellipse (25.4f, 41.2f, 3.4f, 1.7f), shoes)
        << outlined (ellipse (34.6f, 41.2f, 3.4f, 1.7f), shoes);

    // Arms behind the body, so the shoulders tuck under it.
    svg << arm (-1.0f, pose.left) << arm (1.0f, pose.right);

    // Body: outlined in orange while the person waves.
    svg << (waving ? outlined (ellipse (30.0f, 27.5f, 7.4f, 8.6f), shirt, waveOutline, 1.8f)
                   : outlined (ellipse (30.0f, 27.5f, 7.4f, 8.6f), shirt));

    // Stitches across the shirt.
    svg << "  <path d=\"M26.5,27.5 L33.5,27.5 M28,26 L28,29 M30,26 L30,29 M32,26 L32,29\" fill=\"none\" "
           "stroke=\"#000000\" stroke-width=\"0.6\" stroke-linecap=\"round\"/>\n";

    // Head with a mohawk, eyes and a crooked grin.
    svg << outlined ("path d=\"M26.2,7.2 L26.4,1.6 L28.3,5 L29.4,0.6 L31,4.6 L32.6,1 L33.4,5.4 L35,3 L34.2,7.6 Z\"",
                     hair)
        << outlined (circle (30.0f, 12.2f, 7.0f), skin)
        << outlined (circle (27.3f, 11.2f, 1.9f), "#ffffff", "#000000", 0.7f)
        << outlined (circle (32.8f, 11.6f, 1.5f), "#ffffff", "#000000", 0.7f)
        << "  <" << circle (27.6f, 11.4f, 0.8f) << " fill=\"#000000\"/>\n"
        << "  <" << circle (32.5f, 11.8f, 0.6f) << " fill=\"#000000\"/>\n"
        << "  <path d=\"M26.8,15.6 Q29.6,17.6 33.2,15.2\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.8\" "
           "stroke-linecap=\"round\"/>\n";

    svg << "</svg>\n";
    return svg;
}

std::unique_ptr<juce::Drawable> makePersonDrawable (int index)
{
    const auto svg = personDrawingSvg (index);
    // The SVG is parsed from its UTF-8 bytes; a parse failure returns an empty pointer, which
    // callers check.
    return juce::Drawable::createFromImageData (svg.toRawUTF8(), svg.getNumBytesAsUTF8());
}
} // namespace artwork
