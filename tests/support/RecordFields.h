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

// `record` with every field whose text is `from` replaced by `to`, at any depth: in nested records and
// in lists of them (a field or list item counts as a nested record when it decodes from Base64 to a
// text that ends with ";"). `replaced` counts the fields replaced; a record without one stays as it is.
inline std::string ReplaceFieldText(const std::string& record, const std::string& from, const std::string& to,
                                    int& replaced, int depth = 0) {
    std::string body;
    if (depth > 32 || !Conv::FromBase64(record, body) || body.empty() || body.back() != ';') return record;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = body.find(';'); at != std::string::npos; at = body.find(';', start)) {
        fields.push_back(body.substr(start, at - start));
        start = at + 1;
    }
    const int before = replaced;
    for (std::string& field : fields) {
        if (field == from) {
            field = to;
            ++replaced;
            continue;
        }
        std::string list;
        size_t itemStart = 0;
        for (size_t itemEnd = field.find('&');; itemEnd = field.find('&', itemStart)) {
            const std::string item = field.substr(
                itemStart, itemEnd == std::string::npos ? std::string::npos : itemEnd - itemStart);
            if (itemStart > 0) list += '&';
            list += ReplaceFieldText(item, from, to, replaced, depth + 1);
            if (itemEnd == std::string::npos) break;
            itemStart = itemEnd + 1;
        }
        field = list;
    }
    return replaced == before ? record : RecordOfFields(fields);
}
