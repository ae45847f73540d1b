#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"

// A record split into its fields down to the leaves, for tests that change fields of a whole save by
// where they lie and write it again. A field holds one item, or several joined by "&"; an item is a
// nested record when it is no number and decodes from Base64 to a text that ends with ";", else a leaf
// text (a number such as "2800" is Base64 too).
//
// Paths name a leaf by the field positions that lead to it: "9.0&3.4" is field 4 of the record in item
// 3 of field 0 of the record in field 9 ("&n" only where a field holds more than one item). The kind of
// a leaf is its path without the item numbers ("9.0.4"): the same field of every record of one list.
class RecordTree {
public:
    struct Leaf {
        std::string path;
        std::string kind;
        std::string text;
    };

    explicit RecordTree(const std::string& record) { Parse(record, 0); }

    // Every leaf, in record order.
    std::vector<Leaf> Leaves() const {
        std::vector<Leaf> leaves;
        Collect("", "", leaves);
        return leaves;
    }

    // The record again, each leaf's text replaced by what `edit` returns for it (it gets the leaf and
    // returns its new text). Records without a changed leaf keep their text as it was.
    std::string Write(const std::function<std::string(const Leaf&)>& edit) const {
        bool changed = false;
        return Write(edit, nullptr, "", "", changed);
    }

    // The record with every leaf of `kind` holding `text`.
    std::string WithKind(const std::string& kind, const std::string& text) const {
        bool changed = false;
        return Write([&](const Leaf&) { return text; }, &kind, "", "", changed);
    }

    // The record with the leaves named in `texts` (by path) replaced.
    std::string WithTexts(const std::map<std::string, std::string>& texts) const {
        return Write([&](const Leaf& leaf) {
            auto found = texts.find(leaf.path);
            return found != texts.end() ? found->second : leaf.text;
        });
    }

private:
    struct Item {
        std::string text;                    // a leaf's text, or the nested record as it was read
        std::shared_ptr<RecordTree> record;  // set for a nested record
    };
    using Field = std::vector<Item>;

    RecordTree() = default;

    void Parse(const std::string& record, int depth) {
        original_ = record;
        std::string body;
        if (!Conv::FromBase64(record, body)) return;
        size_t start = 0;
        for (size_t end = body.find(';'); end != std::string::npos; end = body.find(';', start)) {
            const std::string text = body.substr(start, end - start);
            start = end + 1;
            Field field;
            size_t from = 0;
            for (size_t to = text.find('&');; to = text.find('&', from)) {
                Item item{text.substr(from, to == std::string::npos ? std::string::npos : to - from),
                          nullptr};
                std::string nested;
                double number = 0;
                if (depth < 32 && !item.text.empty() && !NumberText::Parse(item.text, number) &&
                    Conv::FromBase64(item.text, nested) && !nested.empty() && nested.back() == ';') {
                    item.record.reset(new RecordTree());
                    item.record->Parse(item.text, depth + 1);
                }
                field.push_back(std::move(item));
                if (to == std::string::npos) break;
                from = to + 1;
            }
            fields_.push_back(std::move(field));
        }
    }

    static std::string Here(const std::string& path, size_t field, const Field& items, size_t item) {
        std::string here = path.empty() ? std::to_string(field) : path + "." + std::to_string(field);
        if (items.size() > 1) here += "&" + std::to_string(item);
        return here;
    }
    static std::string KindHere(const std::string& kind, size_t field) {
        return kind.empty() ? std::to_string(field) : kind + "." + std::to_string(field);
    }

    void Collect(const std::string& path, const std::string& kind, std::vector<Leaf>& leaves) const {
        for (size_t f = 0; f < fields_.size(); ++f) {
            for (size_t i = 0; i < fields_[f].size(); ++i) {
                const Item& item = fields_[f][i];
                const std::string here = Here(path, f, fields_[f], i);
                if (item.record) {
                    item.record->Collect(here, KindHere(kind, f), leaves);
                } else {
                    leaves.push_back({here, KindHere(kind, f), item.text});
                }
            }
        }
    }

    // Only the leaves of `onlyKind`, when given, are edited; records that hold none are not visited.
    std::string Write(const std::function<std::string(const Leaf&)>& edit, const std::string* onlyKind,
                      const std::string& path, const std::string& kind, bool& changed) const {
        if (onlyKind != nullptr && !kind.empty() && onlyKind->compare(0, kind.size() + 1, kind + ".") != 0) {
            changed = false;
            return original_;
        }
        std::vector<RecordValue> values;
        bool any = false;
        for (size_t f = 0; f < fields_.size(); ++f) {
            std::string text;
            for (size_t i = 0; i < fields_[f].size(); ++i) {
                const Item& item = fields_[f][i];
                const std::string here = Here(path, f, fields_[f], i);
                if (i > 0) text += '&';
                if (item.record) {
                    bool nestedChanged = false;
                    const std::string written =
                        item.record->Write(edit, onlyKind, here, KindHere(kind, f), nestedChanged);
                    text += written;
                    any = any || nestedChanged;
                } else if (onlyKind != nullptr && *onlyKind != KindHere(kind, f)) {
                    text += item.text;
                } else {
                    const std::string written = edit({here, KindHere(kind, f), item.text});
                    any = any || written != item.text;
                    text += written;
                }
            }
            values.emplace_back(ListText(text));
        }
        changed = any;
        return any ? Conv::CreateSeriazableB64String("Record", values) : original_;
    }

    std::string original_;
    std::vector<Field> fields_;
};
