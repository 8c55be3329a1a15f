#include "analysis/prepare.h"

namespace zelkit {

Text NormaliseClaimText(TextView text) {
  Text result(text);
  for (const auto& [old, replacement] : kReplacementTable) {
    result = ReplaceEvery(result, old, replacement);
  }
  return result;
}

ClaimLines PrepareClaimText(TextView input_text) {
  // The first character goes whatever it is: for a text that begins with "【"
  // it is the LF the last replacement put there, otherwise a real character.
  const Text text = WithoutFirstChar(NormaliseClaimText(input_text));
  return SplitText(text, u"\n");
}

}  // namespace zelkit
