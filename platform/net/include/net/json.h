#pragma once
// JSON with member order kept: documents go out with their keys as written.

#include <QString>

#include <nlohmann/json.hpp>

namespace net {

using Json = nlohmann::ordered_json;

inline Json jsonText(const QString& s) { return Json(s.toStdString()); }

// A number as it is written: whole values without a fraction ("5000", not "5000.0").
inline Json jsonNumber(double d) {
    if (d == static_cast<double>(static_cast<long long>(d)) && d > -9007199254740992.0 && d < 9007199254740992.0)
        return Json(static_cast<long long>(d));
    return Json(d);
}

// Compact text in UTF-8, non-ASCII characters as they stand.
inline QString dump(const Json& j) {
    return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The object or array of a text; a discarded value (is_discarded()) when it is
// not JSON. No exceptions.
inline Json parse(const QString& text) { return Json::parse(text.toStdString(), nullptr, false); }

// A member as text: a string as it stands, another value as JSON, "" when absent.
inline QString memberText(const Json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

}  // namespace net
