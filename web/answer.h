// How the page's C functions answer: a JSON text the page frees with free().
#pragma once

#include <cstring>
#include <nlohmann/json.hpp>

namespace web {

inline char* answer(const nlohmann::json& json) { return ::strdup(json.dump().c_str()); }

}  // namespace web
