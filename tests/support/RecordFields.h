#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Conv.h"

// The fields of a Base64 record, in order, for tests that check a record's layout field by field.
// Fails the test when the text is not Base64 or its last field lacks the closing ";".
inline std::vector<std::string> RecordFields(const std::string& record) {
    std::string body;
    EXPECT_TRUE(Conv::FromBase64(record, body));
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = body.find(';'); at != std::string::npos; at = body.find(';', start)) {
        fields.push_back(body.substr(start, at - start));
        start = at + 1;
    }
    EXPECT_EQ(start, body.size()) << "every field ends with ';'";
    return fields;
}

// The record of these field texts, each written as it stands: the inverse of RecordFields, for tests
// that change or damage one field of a real record.
inline std::string RecordOfFields(const std::vector<std::string>& fields) {
    std::vector<RecordValue> values;
    for (const std::string& field : fields)
        values.emplace_back(ListText(field));
    return Conv::CreateSeriazableB64String("Record", values);
}
