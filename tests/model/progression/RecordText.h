#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Conv.h"

// The plain body of a record ("a;1;;2.5;"), so that a test can see which slot holds which value.
inline std::string RecordBody(const std::string& record) {
    std::string body;
    EXPECT_TRUE(Conv::FromBase64(record, body)) << "not Base64: " << record;
    return body;
}

// A record made from a plain body, for reading hand-written (older, damaged) records.
inline std::string RecordOf(const std::string& body) {
    return Conv::ToBase64(body);
}
