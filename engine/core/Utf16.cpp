/*
 * Converts text between UTF-8 and UTF-16 one code point at a time: a loop decodes and checks it,
 * and a helper writes it in the other encoding. Malformed input does not stop the conversion but
 * becomes U+FFFD. The helpers check nothing, so the loops must hand them valid code points only.
 */
#include "engine/core/Utf16.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte's high bits tell the length and each later byte carries six bits: U+00E9 gives C3
// A9.
void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void putUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split into two halves of ten: U+1F600 leaves F600, which gives D83D
        // and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // No UTF-8 sequence yields more units than it has bytes, so this reservation is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Stays 0 for bytes that cannot lead a sequence: continuation bytes, C0 and C1, which
        // would only start overlong forms, and F5 upwards, which would pass U+10FFFF.
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
            least = 0x10000;
        }
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                c = (c << 6) | (next & 0x3Fu);
            }
        }
        // The byte patterns alone let some bad sequences through: E0 80 80 decodes to 0, below the
        // least value for three bytes, and ED A0 80 decodes to the surrogate D800.
        if (valid && (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            // One replacement for the lead byte; what follows is read afresh.
            out += static_cast<char16_t>(kReplacement);
            // Stepping one byte instead of the whole length saves what follows a broken lead: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        putUtf16(out, c);
        i += length;
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            putUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
            // Skips the low surrogate, already used in the pair; otherwise the next round would
            // replace it as unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            putUtf8(out, kReplacement);
        } else {
            putUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
