#pragma once

namespace velmora
{
/** The element name of every state: host state blocks, program files and factory programs.
    Stored states carry it, so it never changes. */
inline constexpr const char* stateTag = "VELMORA_4.0";
} // namespace velmora
