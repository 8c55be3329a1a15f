// The names of the input encodings, as the decoding errors name them.
#pragma once

#include <string_view>

#include "zelkit/zelkit.h"

namespace zelkit {

// "UTF-8", "UTF-16LE", "UTF-16BE", "CP932"; "detect" for kDetect.
std::string_view EncodingName(InputEncoding encoding);

}  // namespace zelkit
