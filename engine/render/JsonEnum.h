#pragma once
// Reading an enumeration field by name ("Directional") or by number, for component files.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/JsonFields.h"

namespace eng {

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

// Absent: `out` is kept. A name not in `names`, or another type: FieldError listing the names.
template <class E>
void readEnumField(const nlohmann::json& fields, const char* field, E& out, EnumNames<E> names) {
    auto it = fields.find(field);
    if (it == fields.end()) return;
    if (it->is_number_integer()) {
        const long long v = jsonNumber<long long>(*it);
        for (const auto& [n, e] : names)
            if (static_cast<long long>(e) == v) {
                out = e;
                return;
            }
    } else if (it->is_string()) {
        const auto& s = it->template get_ref<const std::string&>();
        for (const auto& [n, e] : names)
            if (n == s) {
                out = e;
                return;
            }
    }
    std::string list;
    for (const auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    throw FieldError(std::string("field \"") + field + "\": expected one of " + list);
}

}  // namespace eng
