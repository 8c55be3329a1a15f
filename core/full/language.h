// The languages and offices by their codes, and the office each language's
// claims are checked by unless another is asked for.
#pragma once

#include <string_view>

#include "zelkit/report.h"

namespace zelkit {

// "ja", "en", "zh", "ko"; "jp", "us", "ep", "cn", "kr": the codes of
// --lang and --office and of the JSON.
std::string_view LanguageCode(ClaimLanguage language);
std::string_view OfficeCode(PatentOffice office);

// The office whose rules a language's claims are checked by: JP, US (for
// English; EP when asked), CN, KR.
PatentOffice DefaultOffice(ClaimLanguage language);

}  // namespace zelkit
