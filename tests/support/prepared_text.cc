#include "support/prepared_text.h"

namespace zelkit {

Text NormaliseClaimText(TextView text) {
  Text result;
  AppendNormalised(text, result);
  return result;
}

ClaimLines PrepareClaimText(TextView input_text) {
  ClaimLines lines;
  for (PreparedLines prepared(input_text); !prepared.Done(); prepared.Advance()) {
    lines.emplace_back(prepared.Line());
  }
  return lines;
}

}  // namespace zelkit
