// What the page's bindings share: the findings as its JavaScript takes them
// (strings only, the offsets among them for selecting), and the input limit
// as the window and the tool hold it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit::web {

// "" when text is within the input limit; otherwise the message the page
// shows, as the window's box shows it.
inline std::string OverTheInputLimit(const Text& text) {
  const std::uint64_t size = Utf8Size(text);
  if (size <= kDefaultMaxInputBytes) return {};
  const InputTooLargeError error(size, kDefaultMaxInputBytes, u"請求の範囲だけを貼り付けてください");
  return WithFullStop(ErrorMessageText(std::make_exception_ptr(error)));
}

// [severity code, severity name, claim ("" for none), message, code, phrase
// begin, phrase end]…, the phrase as UTF-16 offsets into the text.
inline std::string FindingsJson(const std::vector<Finding>& findings) {
  nlohmann::json rows = nlohmann::json::array();
  for (const Finding& finding : findings) {
    rows.push_back({SeverityName(finding.severity), SeverityLabel(finding.severity),
                    finding.claim > 0 ? std::to_string(finding.claim) : "", ToUtf8(finding.message),
                    finding.code, std::to_string(finding.phrase_begin), std::to_string(finding.phrase_end)});
  }
  return rows.dump();
}

}  // namespace zelkit::web
