// The portable number text must match the standard library's exactly, both ways: saved
// values written in a browser are read on the desktop and the other way round.
#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back to the same
// value. It adds no terminating zero, so the string's end comes from r.ptr.
template <class T>
std::string StdText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string PortableText(T v) {
    char buf[64];
    auto r = engine::portable_chars::ToChars(buf, buf + sizeof buf, v);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

template <class T>
void ExpectSameRead(const std::string& text) {
    // Both start at the same odd value because a failed read leaves its output untouched: for
    // empty text both must still hold 7.
    T mine = T(7), theirs = T(7);
    const char* b = text.data();
    const char* e = b + text.size();
    auto m = engine::portable_chars::FromChars(b, e, mine);
    auto s = std::from_chars(b, e, theirs);
    EXPECT_EQ(m.ec, s.ec) << '"' << text << '"';
    // Compares how much was consumed: "1e5x" stops after 3 characters.
    EXPECT_EQ(m.ptr - b, s.ptr - b) << '"' << text << '"';
    // NaNs are matched only as NaN. Other values are compared by their bytes, which tells -0 from
    // 0 where == would not.
    if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(mine)) << text;
    else EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof(T)), 0) << '"' << text << "\" " << mine << " vs " << theirs;
}

// Bits must be an unsigned integer as wide as T. The fixed seed repeats the same values on each
// run, so a failure can be reproduced.
template <class T, class Bits>
std::vector<T> Samples(uint32_t seed, int count) {
    std::mt19937_64 rng(seed);
    std::vector<T> out = {T(0), -T(0), T(1), T(-1), T(0.1), T(2.6), T(1e5), T(1e-4), T(123456789012.0),
                          std::numeric_limits<T>::min(), std::numeric_limits<T>::denorm_min(),
                          std::numeric_limits<T>::max(), std::numeric_limits<T>::lowest(),
                          std::numeric_limits<T>::epsilon(), std::numeric_limits<T>::infinity(),
                          -std::numeric_limits<T>::infinity()};
    std::uniform_real_distribution<double> everyday(-5000, 5000);
    for (int i = 0; i < count; ++i) {
        // Every bit pattern (tiny, huge, subnormal), everyday magnitudes, and short decimals
        // like those in the level files and the clock.
        Bits bits = static_cast<Bits>(rng());
        T any;
        std::memcpy(&any, &bits, sizeof any);
        if (!std::isnan(any)) out.push_back(any);
        out.push_back(static_cast<T>(everyday(rng)));
        // Thousandths from -1000 to 1000: a remainder of 1234567 gives 234567 / 1000 = 234.567.
        // The cast to signed comes before the subtraction, which would otherwise wrap for small
        // remainders.
        out.push_back(static_cast<T>(static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 1000));
        out.push_back(static_cast<T>(1.7e9 + static_cast<double>(rng() % 100000000) / 1000));
    }
    return out;
}

TEST(FloatChars, WritesWhatTheStandardLibraryWrites) {
    // About 160000 values per type, up to four per round. ASSERT stops at the first mismatch
    // instead of printing thousands.
    for (double v : Samples<double, uint64_t>(1, 40000)) ASSERT_EQ(PortableText(v), StdText(v)) << v;
    for (float v : Samples<float, uint32_t>(2, 40000)) ASSERT_EQ(PortableText(v), StdText(v)) << v;
}

TEST(FloatChars, ReadsBackEveryWrittenValueAsTheStandardLibraryDoes) {
    // The text comes from the standard library, so a fault in the portable writer cannot hide one
    // in the reader.
    for (double v : Samples<double, uint64_t>(3, 20000)) ExpectSameRead<double>(StdText(v));
    for (float v : Samples<float, uint32_t>(4, 20000)) ExpectSameRead<float>(StdText(v));
}

TEST(FloatChars, ReadsOddTextAsTheStandardLibraryDoes) {
    const char* cases[] = {"", "-", ".", "-.", "1.", ".5", "-.5e1", "1e", "1e+", "1e-x", "2E3", "1e5x", "+1", " 1",
                           "0x10", "inf", "-Infinity", "infinit", "INF", "nan", "-nan", "nan(123)", "nan(", "NaN(x_y)z",
                           "1e400", "-1e400", "1e-400", "4e-320", "2.4703282292062328e-324", "00012.50",
                           "3.4028236e38", "1.0e-46", "123456789012345678901234567890", "0.000000000000000000000001",
                           "1,5", "12abc", "e5", "--1"};
    for (const char* text : cases) {
        ExpectSameRead<double>(text);
        // The limits differ by type: "3.4028236e38" is too large for float but ordinary for
        // double.
        ExpectSameRead<float>(text);
    }
}

TEST(FloatChars, ReportsATooSmallBufferAsTheStandardLibraryDoes) {
    char buf[4];
    auto r = engine::portable_chars::ToChars(buf, buf + sizeof buf, 2.5e-7);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
    r = engine::portable_chars::ToChars(buf, buf + sizeof buf, 0.25f);
    EXPECT_EQ(r.ec, std::errc{});
    // Exactly four characters, so the text fills the buffer with no room for a terminator and must
    // still succeed.
    EXPECT_EQ(std::string(buf, r.ptr), "0.25");
}

}  // namespace
