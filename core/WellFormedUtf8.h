#pragma once

#include <cstddef>

namespace velmora
{
/** Whether the bytes are well-formed UTF-8 (the Unicode standard's table of well-formed byte
    sequences): every sequence complete, in its shortest form, no surrogate (U+D800 to U+DFFF)
    and nothing above U+10FFFF. The framework's own check lets overlong forms and surrogates
    through, and its decoder turns an overlong form into the character it spells ("C0 AF"
    into '/'), so text from outside is checked as bytes, before it becomes a string. */
bool isWellFormedUtf8 (const char* bytes, size_t numBytes) noexcept;
} // namespace velmora
