#pragma once

#include <map>
#include <string>
#include <vector>

// The plug-in's state block as Ardour keeps it in a session file: the base64 <chunk> of the
// processor named "Velmora". Ardour wraps the VST3 state in its own container; the VST 2
// chunk is the state block itself. Both hold the plug-in's "VC2!" block: the four bytes,
// a 32-bit little-endian length and the state XML.
struct SessionState
{
    std::string sessionText;            // the whole session file
    size_t chunkBegin = 0, chunkEnd = 0; // the base64 text inside <chunk ...> ... </chunk>
    std::vector<unsigned char> block;   // the decoded chunk
    size_t xmlBegin = 0, xmlLength = 0; // the state XML inside block

    std::string xml() const { return std::string (block.begin() + (long) xmlBegin, block.begin() + (long) (xmlBegin + xmlLength)); }
};

bool readSessionState (const std::string& sessionPath, SessionState& state, std::string& error);

// Writes the session file back with the state XML replaced. The new XML must have the
// length of the old one: the containers around it record sizes that are left alone.
bool writeSessionState (const std::string& sessionPath, SessionState& state, const std::string& newXml, std::string& error);

// The attributes of the first element whose text starts with `opening` (such as
// "<program7 "), in document order.
std::vector<std::pair<std::string, std::string>> elementAttributes (const std::string& xml, const std::string& opening);

// The state element's attributes in document order.
std::vector<std::pair<std::string, std::string>> stateAttributes (const std::string& xml);
