// Writes the texts the page says of its own state as one JSON object, for
// the bundle to put inside the page: they must be there also when the page's
// WebAssembly cannot be loaded or has stopped, so they are not asked of it.
//
//   node page_texts.js  # {"checksUnderWay":"チェックしています…",…}
//
// A message about a failure holds "%1" where the page puts the browser's own
// reason.
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

#include "zelkit/compare.h"
#include "zelkit/wording.h"

int main() {
  using zelkit::MachineFailure;
  using zelkit::MachineFailureMessage;
  const nlohmann::json texts = {
      {"checksUnderWay", std::string(zelkit::kChecksUnderWay)},
      {"filingDateName", std::string(zelkit::kFilingDateName)},
      {"filingDateHint", std::string(zelkit::kFilingDateHint)},
      {"findingOfEarlierText", std::string(zelkit::kFindingOfEarlierText)},
      {"pictureBeingLaidOut", std::string(zelkit::kPictureBeingLaidOut)},
      {"treeCopied", std::string(zelkit::kTreeCopied)},
      {"treeName", std::string(zelkit::kTreeName)},
      {"fullTreeName", std::string(zelkit::kFullTreeName)},
      {"exactTreeName", std::string(zelkit::kExactTreeName)},
      {"exactTreeHint", std::string(zelkit::kExactTreeHint)},
      {"treeFileName", std::string(zelkit::kTreeFileName)},
      {"findingsFileName", std::string(zelkit::kFindingsFileName)},
      {"claimsTableFileName", std::string(zelkit::kClaimsTableFileName)},
      {"fullTreeFileName", std::string(zelkit::kFullTreeFileName)},
      {"pictureFileName", std::string(zelkit::kPictureFileName)},
      {"comparisonFileName", std::string(zelkit::kComparisonFileName)},
      {"loadFailure", MachineFailureMessage(MachineFailure::kLoad, "%1")},
      {"runFailure", MachineFailureMessage(MachineFailure::kRun, "%1")},
      {"checksFailure", MachineFailureMessage(MachineFailure::kChecks, "%1")},
  };
  std::cout << texts.dump() << '\n';
  return 0;
}
