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

// The fields of a record body, split at ";" (the piece after the last ";" left out).
inline std::vector<std::string> RecordBodyFields(const std::string& body) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end = body.find(';'); end != std::string::npos; end = body.find(';', start)) {
        fields.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

inline void RecordDifferences(const std::string& a, const std::string& b, const std::string& path,
                              std::vector<std::string>& out) {
    if (a == b) return;
    std::string bodyA;
    std::string bodyB;
    const bool nested = Conv::FromBase64(a, bodyA) && Conv::FromBase64(b, bodyB) && !bodyA.empty() &&
                        !bodyB.empty() && bodyA.back() == ';' && bodyB.back() == ';';
    if (!nested) {
        // Lists of records: compare item by item.
        if (a.find('&') != std::string::npos || b.find('&') != std::string::npos) {
            std::vector<std::string> itemsA;
            std::vector<std::string> itemsB;
            for (auto [text, items] : {std::pair{&a, &itemsA}, std::pair{&b, &itemsB}}) {
                size_t from = 0;
                for (size_t to = text->find('&');; to = text->find('&', from)) {
                    items->push_back(
                        text->substr(from, to == std::string::npos ? std::string::npos : to - from));
                    if (to == std::string::npos) break;
                    from = to + 1;
                }
            }
            for (size_t i = 0; i < itemsA.size() && i < itemsB.size(); ++i)
                RecordDifferences(itemsA[i], itemsB[i], path + "&" + std::to_string(i), out);
            if (itemsA.size() != itemsB.size())
                out.push_back(path + ": " + std::to_string(itemsA.size()) + " items against " +
                              std::to_string(itemsB.size()));
            return;
        }
        out.push_back(path + ": \"" + a + "\" against \"" + b + "\"");
        return;
    }
    const std::vector<std::string> fieldsA = RecordBodyFields(bodyA);
    const std::vector<std::string> fieldsB = RecordBodyFields(bodyB);
    for (size_t i = 0; i < fieldsA.size() && i < fieldsB.size(); ++i)
        RecordDifferences(fieldsA[i], fieldsB[i], path + "." + std::to_string(i), out);
    if (fieldsA.size() != fieldsB.size())
        out.push_back(path + ": " + std::to_string(fieldsA.size()) + " fields against " +
                      std::to_string(fieldsB.size()));
}

// Every place where two records differ, nested records and list items included: the path of field
// positions (".8.0&2.4": field 4 of item 2 of field 0 of field 8) and the two texts; empty when equal.
inline std::vector<std::string> RecordDifferences(const std::string& a, const std::string& b) {
    std::vector<std::string> out;
    RecordDifferences(a, b, "", out);
    return out;
}
