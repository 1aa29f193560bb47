#pragma once
// Text between UTF-8, the game's own encoding, and UTF-16, which the wide
// functions of Windows take and give.

#include <string>
#include <string_view>

namespace engine {

/// The UTF-16 form of UTF-8 text; a byte that starts no valid sequence (a
/// stray continuation, an overlong form, a surrogate, a cut-off sequence)
/// becomes U+FFFD.
/// @code
/// std::u16string wide = engine::toUtf16("caf\xc3\xa9");  // u"café"
/// @endcode
[[nodiscard]] std::u16string toUtf16(std::string_view utf8);

/// The UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
/// @code
/// std::string path = engine::toUtf8(u"C:\\Users\\Zo\u00eb");
/// @endcode
[[nodiscard]] std::string toUtf8(std::u16string_view utf16);

}  // namespace engine
