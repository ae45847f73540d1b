#pragma once

#include <string>
#include <vector>

#include "core/Conv.h"

// The number texts of a record, its nested records and lists included, that are not finite ("NaN",
// "Infinity", "-Infinity"), each as the path of field positions that leads to it ("9.2.14": field 14 of
// the record in item 2 of field 9). Empty when the record holds none. A field counts as a nested record
// when it decodes from Base64 to a text that ends with ";".
inline void CollectNonFiniteFields(const std::string& record, const std::string& path,
                                   std::vector<std::string>& found, int depth = 0) {
    std::string body;
    if (depth > 32 || !Conv::FromBase64(record, body) || body.empty() || body.back() != ';') return;
    size_t field = 0;
    size_t start = 0;
    for (size_t end = body.find(';'); end != std::string::npos; end = body.find(';', start), ++field) {
        const std::string text = body.substr(start, end - start);
        start = end + 1;
        const std::string here = path.empty() ? std::to_string(field) : path + "." + std::to_string(field);
        if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
            found.push_back(here);
            continue;
        }
        size_t item = 0;
        size_t from = 0;
        for (size_t to = text.find('&');; to = text.find('&', from), ++item) {
            const std::string part =
                text.substr(from, to == std::string::npos ? std::string::npos : to - from);
            CollectNonFiniteFields(part, here + "." + std::to_string(item), found, depth + 1);
            if (to == std::string::npos) break;
            from = to + 1;
        }
    }
}

inline std::vector<std::string> NonFiniteFields(const std::string& record) {
    std::vector<std::string> found;
    CollectNonFiniteFields(record, "", found);
    return found;
}
