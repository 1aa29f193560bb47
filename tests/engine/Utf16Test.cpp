// UTF-8 and UTF-16, the two encodings a Windows file name passes through:
// every code point survives the trip, and broken input becomes U+FFFD
// instead of bytes that would name another file.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf16.h"

namespace {

TEST(Utf16Test, ConvertsEachLengthOfSequenceBothWays) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // "the edges of each length" holds the code points on either side of each change of length:
    // U+007F and U+0080, U+07FF and U+0800, U+FFFF and U+10000, the last of which needs two UTF-16
    // units. The NUL case passes its length, 3, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII", "settings.ini", u"settings.ini"},
        {"two bytes", "Zo\xc3\xab", u"Zo\u00eb"},
        {"three bytes", "\xe6\x96\x87\xe4\xbb\xb6", u"\u6587\u4ef6"},
        {"four bytes, a surrogate pair", "\xf0\x9f\x90\x9b", u"\U0001F41B"},
        {"the last code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"the edges of each length", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80",
         u"\u007f\u0080\u07ff\u0800\uffff\U00010000"},
        {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(engine::toUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16Test, BrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string want;
    };
    // Each byte that can't be used gives its own U+FFFD, so the cut "\xe6\x96" gives two, and a
    // good character after it is kept. The overlong slash must not decode to '/', which would
    // change the path a name stands for.
    const Case cases[] = {
        {"a stray continuation byte", "a\x80z", u"a\ufffdz"},
        {"an overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
        {"an overlong three-byte form", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
        {"a surrogate written as UTF-8", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"past the last code point", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"cut short at the end", "ab\xe6\x96", u"ab\ufffd\ufffd"},
        {"cut short by the next character", "\xe6\x96z", u"\ufffd\ufffdz"},
        {"a byte no sequence starts with", "\xff", u"\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::toUtf16(c.utf8), c.want);
    }
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::toUtf8(std::u16string(1, u'\xd83d')), "\xef\xbf\xbd");
    // The literal is split because a hex escape takes every hex digit that follows, and 'a' is
    // one.
    EXPECT_EQ(engine::toUtf8(std::u16string({u'\xdc1b', u'a'})),
              "\xef\xbf\xbd"
              "a");
    EXPECT_EQ(engine::toUtf8(std::u16string({u'a', u'\xd83d'})), "a\xef\xbf\xbd");
    // The first high surrogate has no low one after it and is replaced; the second still pairs
    // with 0xDC1B to make U+1F41B.
    EXPECT_EQ(engine::toUtf8(std::u16string({u'\xd83d', u'\xd83d', u'\xdc1b'})), "\xef\xbf\xbd\xf0\x9f\x90\x9b");
}

}  // namespace
