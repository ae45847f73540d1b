#pragma once

#include <string>
#include <string_view>

// Every saved class: its record is its fields in a fixed order, each followed by ";", in Base64.
// Implementers also offer a default constructor and a constructor taking a record text.
class Serializer {
public:
    virtual ~Serializer() = default;
    virtual std::string Serialize() = 0;
    // Sets the fields from a record text. Never fails: bad or missing fields read as empty, 0 or false.
    virtual void Deserialize(std::string_view base64String) = 0;
};
