#pragma once

#include <string>

#include "core/SaveValue.h"

namespace tessera {

// Compact JSON with no whitespace; dictionaries keep their insertion order. Strings are escaped
// as JSON requires and ill-formed UTF-8 becomes U+FFFD, so any standard reader parses the result.
std::string ConvertToJsonString(const SaveValue& value);
std::string ConvertToJsonString(const SaveDictionary& dictionary);

}  // namespace tessera
