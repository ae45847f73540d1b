#pragma once

#include <string>

// The uniform a restaurant's staff wear. Stored in records as its integer; a restaurant read with
// None gets Casual.
enum class Uniform : int { None = 0, Casual = 1, Basic = 2, Short = 3, Cosplay = 4, Suit = 5 };

// The value's own name ("Cosplay"); a value outside the enumeration gives its number.
std::string ToString(Uniform value);
