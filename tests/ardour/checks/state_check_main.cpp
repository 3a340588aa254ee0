// Reads the plug-in's state from the session files that Ardour saved:
//   velmora_state_check set-ui-height <session.ardour> <height>
//       stores an editor height in the saved state, keeping the state's length (see below)
//   velmora_state_check compare <saved.ardour> <resaved.ardour> --ui-height=H --program=N --name=TEXT
//       the state that came back after a reload equals the saved one, with these header values
//   velmora_state_check host-values <session.ardour> <values.txt>
//       the values the host read (one "index value" line per parameter) equal the state's
//   velmora_state_check program-values <session.ardour> <Presets.xml> <index>
//       the state holds factory program <index>: its number, name and every value
// Prints what it found and "FAIL ..." lines; exits non-zero on any failure.

#include "SessionState.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// The state element's attributes open with these four, followed by one per parameter; load rejects
// any other count.
constexpr size_t numHeaderAttributes = 4; // uiHeight, currentProgram, currentName, disableAlert
constexpr size_t numParameters = 496;

// Counted across every check; each command exits with 1 once anything has failed.
int failures = 0;

void fail (const std::string& what)
{
    std::printf ("FAIL %s\n", what.c_str());
    ++failures;
}

// Reads the session and the state's attributes, reporting problems through fail. Checking the
// first name also catches a state whose attributes are not in the expected order.
bool load (const std::string& path, SessionState& state, std::vector<std::pair<std::string, std::string>>& attributes)
{
    std::string error;
    if (! readSessionState (path, state, error))
    {
        fail (error);
        return false;
    }
    attributes = stateAttributes (state.xml());
    if (attributes.size() != numHeaderAttributes + numParameters || attributes[0].first != "uiHeight")
    {
        fail (path + ": the state has " + std::to_string (attributes.size()) + " attributes, expected uiHeight, three more and 496 parameters");
        return false;
    }
    return true;
}

// Ardour keeps sizes of its container around the state, so the edit keeps the length: the
// longer height takes its characters from parameter values written as "0.0" or "1.0", which
// read back the same as "0" and "1".
int setUiHeight (const std::string& path, const std::string& height)
{
    SessionState state;
    std::vector<std::pair<std::string, std::string>> attributes;
    if (! load (path, state, attributes))
        return 1;

    std::string xml = state.xml();
    // The whole attribute text, name and quotes included, is what gets replaced.
    const std::string oldAttribute = "uiHeight=\"" + attributes[0].second + "\"";
    const std::string newAttribute = "uiHeight=\"" + height + "\"";
    // Each shortened value frees two characters, so the new attribute must be longer by an even
    // count. Replacing "600" by "1200" gives a surplus of 1, which is refused; replacing "80" by
    // "1200" gives 2.
    long surplus = (long) newAttribute.size() - (long) oldAttribute.size();
    if (surplus < 0 || surplus % 2 != 0)
    {
        fail ("cannot replace " + oldAttribute + " by " + newAttribute + " at the same length");
        return 1;
    }
    xml.replace (xml.find (oldAttribute), oldAttribute.size(), newAttribute);
    // The search starts at disableAlert, the last header attribute, so only parameter values are
    // shortened.
    for (size_t at = xml.find ("disableAlert="); surplus > 0;)
    {
        at = xml.find (".0\"", at);
        if (at == std::string::npos)
            break;
        // Only a value that is one digit followed by ".0" is cut, because the opening quote sits
        // two places before the match. So "1.0" becomes "1", while "10.0" and "0.50" are left
        // alone.
        if (xml[at - 2] == '"')
        {
            xml.erase (at, 2);
            surplus -= 2;
        }
        // Stepping one character past every match, cut or not, keeps the search from finding the
        // same spot again.
        ++at;
    }
    std::string error;
    // The file is written only when exactly the surplus was removed; otherwise the session is left
    // untouched.
    if (surplus != 0 || ! writeSessionState (path, state, xml, error))
    {
        fail (surplus != 0 ? "no parameter value to shorten" : error);
        return 1;
    }
    std::printf ("stored uiHeight=\"%s\" in the state of %s\n", height.c_str(), path.c_str());
    return 0;
}

// Compares a saved and a resaved session. In the saved one, the first three header values must
// equal the given options, and each must come back unchanged. Each parameter must keep its name
// and position, with a value equal as a double; load has already made the two counts equal.
int compare (const std::string& savedPath, const std::string& resavedPath, const std::map<std::string, std::string>& expected)
{
    SessionState saved, resaved;
    std::vector<std::pair<std::string, std::string>> a, b;
    if (! load (savedPath, saved, a) || ! load (resavedPath, resaved, b))
        return 1;

    const char* header[] = { "uiHeight", "currentProgram", "currentName" };
    const char* options[] = { "ui-height", "program", "name" };
    // Header values are compared as text, so "600" and "600.0" differ; disableAlert, the fourth,
    // is not checked.
    for (size_t i = 0; i < 3; ++i)
    {
        if (a[i].first != header[i] || b[i].first != header[i])
            fail (std::string ("attribute ") + std::to_string (i) + " is not " + header[i]);
        else if (a[i].second != expected.at (options[i]))
            fail (savedPath + ": " + header[i] + " is \"" + a[i].second + "\", expected \"" + expected.at (options[i]) + "\"");
        else if (b[i].second != a[i].second)
            fail (std::string (header[i]) + " came back as \"" + b[i].second + "\", saved \"" + a[i].second + "\"");
    }
    size_t same = 0;
    for (size_t i = numHeaderAttributes; i < a.size(); ++i)
    {
        if (a[i].first != b[i].first)
            fail ("attribute " + std::to_string (i) + " is " + b[i].first + " after the reload, " + a[i].first + " before");
        else if (std::strtod (a[i].second.c_str(), nullptr) != std::strtod (b[i].second.c_str(), nullptr))
            fail (a[i].first + " came back as " + b[i].second + ", saved " + a[i].second);
        else
            ++same;
    }
    std::printf ("state after the reload: uiHeight=\"%s\" currentProgram=\"%s\" currentName=\"%s\", %zu of %zu parameters exactly as saved\n",
                 b[0].second.c_str(), b[1].second.c_str(), b[2].second.c_str(), same, numParameters);
    return failures > 0 ? 1 : 0;
}

// Checks the host's values file against the state: each line holds an index and a value, and the
// line count must equal numParameters. Reading stops at the first line that does not parse.
int hostValues (const std::string& sessionPath, const std::string& valuesPath)
{
    SessionState state;
    std::vector<std::pair<std::string, std::string>> attributes;
    if (! load (sessionPath, state, attributes))
        return 1;

    // A values file that cannot be opened yields no lines and fails only the count check.
    std::ifstream in (valuesPath);
    size_t index = 0, count = 0;
    double value = 0;
    while (in >> index >> value)
    {
        ++count;
        if (index >= numParameters)
        {
            fail ("parameter index " + std::to_string (index) + " out of range");
            continue;
        }
        // The index counts from the first attribute after the four header ones.
        const auto& attribute = attributes[numHeaderAttributes + index];
        // Parameters are floats: the host's double and the state's text round to the same float.
        if ((float) value != (float) std::strtod (attribute.second.c_str(), nullptr))
            fail ("parameter " + std::to_string (index) + " (" + attribute.first + "): the host reads " + std::to_string (value)
                  + ", the state holds " + attribute.second);
    }
    if (count != numParameters)
        fail (valuesPath + " lists " + std::to_string (count) + " parameters");
    std::printf ("the host reads the state's value for %zu parameters%s\n", count, failures > 0 ? " (with differences above)" : "");
    return failures > 0 ? 1 : 0;
}

// Checks that the session's state holds program index from the presets file. Its number and name
// are compared as text, and every parameter is found by id and compared as a float.
int programValues (const std::string& sessionPath, const std::string& programsPath, const std::string& index)
{
    SessionState state;
    std::vector<std::pair<std::string, std::string>> attributes;
    if (! load (sessionPath, state, attributes))
        return 1;

    std::ifstream in (programsPath);
    std::stringstream programs;
    programs << in.rdbuf();
    // The trailing space keeps index 1 from matching <program10 and the like.
    const auto program = elementAttributes (programs.str(), "<program" + index + " ");
    // A program element carries its number and name, then one value per parameter.
    if (program.size() != 2 + numParameters || program[0].first != "currentProgram" || program[1].first != "currentName")
    {
        fail (programsPath + ": no program " + index + " with a number, a name and 496 values");
        return 1;
    }
    if (attributes[1].second != program[0].second || attributes[2].second != program[1].second)
        fail ("the state holds program " + attributes[1].second + " \"" + attributes[2].second + "\", expected "
              + program[0].second + " \"" + program[1].second + "\"");

    // Keyed by parameter id, so the program's values may come in any order.
    const std::map<std::string, std::string> expected (program.begin() + 2, program.end());
    size_t same = 0;
    for (size_t i = numHeaderAttributes; i < attributes.size(); ++i)
    {
        const auto& [id, value] = attributes[i];
        const auto wanted = expected.find (id);
        if (wanted == expected.end())
            fail (id + " is not among the program's values");
        else if ((float) std::strtod (value.c_str(), nullptr) != (float) std::strtod (wanted->second.c_str(), nullptr))
            fail (id + " is " + value + ", the program's value is " + wanted->second);
        else
            ++same;
    }
    std::printf ("the state holds program %s \"%s\" with %zu of %zu of its values\n",
                 attributes[1].second.c_str(), attributes[2].second.c_str(), same, numParameters);
    return failures > 0 ? 1 : 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Arguments of the form --name=value become options; all arguments still count toward argc. A
    // repeated option keeps its last value.
    const std::string command = argc > 1 ? argv[1] : "";
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; ++i)
    {
        const std::string a = argv[i];
        const auto equals = a.find ('=');
        if (a.rfind ("--", 0) == 0 && equals != std::string::npos)
            options[a.substr (2, equals - 2)] = a.substr (equals + 1);
    }

    if (command == "set-ui-height" && argc == 4)
        return setUiHeight (argv[2], argv[3]);
    // argc 7 counts the program, the command, two paths and three options; the three option names
    // are not checked here.
    if (command == "compare" && argc == 7 && options.size() == 3)
        return compare (argv[2], argv[3], options);
    if (command == "host-values" && argc == 4)
        return hostValues (argv[2], argv[3]);
    if (command == "program-values" && argc == 5)
        return programValues (argv[2], argv[3], argv[4]);

    // Exit code 2 marks a usage error, kept apart from 1 for failed checks.
    std::fprintf (stderr, "usage: %s set-ui-height <session> <height> | compare <saved> <resaved> --ui-height=H --program=N --name=TEXT"
                          " | host-values <session> <values.txt> | program-values <session> <Presets.xml> <index>\n", argv[0]);
    return 2;
}
