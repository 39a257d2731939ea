#include "engine/core/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace portable_chars {
namespace {

// The shortest "%.*e" text that reads back as the same value: printf rounds correctly, so
// the first precision that round-trips gives the digits a shortest-form printer would.
template <class T>
std::string ShortestScientific(T value) {
    constexpr int MAX_PRECISION = sizeof(T) == sizeof(float) ? 8 : 16;
    char buf[64];
    for (int p = 0;; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float)) back = std::strtof(buf, nullptr);
        else back = std::strtod(buf, nullptr);
        if (back == value || p >= MAX_PRECISION) return buf;
    }
}

// Chooses, from the shortest digits of a finite non-zero magnitude, the shorter of the fixed
// and the scientific spellings, fixed on a tie.
template <class T>
std::string ShortestText(T magnitude) {
    const std::string sci = ShortestScientific(magnitude);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number: of the spellings as short as the digits padded with zeros, the one
        // closest to the value is its exact value.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
        fixed = whole;
    }
    else if (exponent >= 0) fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    else fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    std::string text;
    if (std::signbit(value)) text = "-";
    const T magnitude = std::fabs(value);
    if (std::isnan(value)) text += "nan";
    else if (std::isinf(value)) text += "inf";
    else if (magnitude == 0) text += "0";
    else text += ShortestText(magnitude);
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the longest number in the standard's plain pattern ends: [-] then digits with an
// optional point (at least one digit), an optional complete exponent; or inf, infinity,
// nan, nan(chars). `first` when there is none.
const char* PatternEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithNoCase(p, last, "inf")) return StartsWithNoCase(p, last, "infinity") ? p + 8 : p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || std::isalpha(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    bool anyDigit = false;
    while (p != last && IsDigit(*p)) ++p, anyDigit = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, anyDigit = true;
    }
    if (!anyDigit) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = PatternEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float)) parsed = std::strtof(text.c_str(), nullptr);
    else parsed = std::strtod(text.c_str(), nullptr);
    // Too large, or too small to be anything but zero: the value stays as it was.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) { return Write(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return Write(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

}  // namespace portable_chars

#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return portable_chars::ToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return portable_chars::ToChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable_chars::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable_chars::FromChars(first, last, value);
}
#endif

}  // namespace engine
