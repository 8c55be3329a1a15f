#include "checks/messages.h"

#include <algorithm>

#include "full/full_reading.h"

namespace zelkit {

Text FullwidthNumber(int number) { return ClaimName(number).substr(3); }

Text ClaimList(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  Text list;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!list.empty()) list += u"、";
    list += FullwidthNumber(numbers[i]);
    if (j >= i + 2) {
      list += u"～" + FullwidthNumber(numbers[j]);
    } else if (j == i + 1) {
      list += u"、" + FullwidthNumber(numbers[j]);
    }
    i = j + 1;
  }
  return list.empty() ? list : u"請求項" + list;
}

Text Quote(TextView text, std::size_t begin, std::size_t end) {
  Text quoted = u"「";
  for (std::size_t i = begin; i < end && i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') quoted += text[i];
  }
  return quoted + u"」";
}

Text ChainText(const std::vector<int>& chain, bool cut) {
  Text joined;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) joined += (cut && i + 1 == chain.size()) ? u" → … → " : u" → ";
    joined += ClaimName(chain[i]);
  }
  return joined;
}

}  // namespace zelkit
