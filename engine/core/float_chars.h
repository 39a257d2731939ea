#pragma once
// Locale-free, shortest round-trip text for floating-point numbers, with the behaviour of
// std::to_chars / std::from_chars (plain overloads). The browser tool chain's standard
// library has only the integer ones, so there the portable versions below stand in; every
// other build uses the standard library's.
#include <charconv>

namespace engine {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

/// The stand-ins, built everywhere so they can be checked against a full standard library.
namespace portable_chars {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
}  // namespace portable_chars

}  // namespace engine
