// The rules a filing date makes apply. The multi-multi rule of the JP office
// (特許法施行規則第２４条の３第５号) applies to applications filed on or
// after kMultiMultiRuleFrom; before it, a multi-multi claim is allowed.
//
//   ApplyFilingDate(request.filed, office, findings);  // after CheckOfficeRules
#pragma once

#include <optional>
#include <vector>

#include "zelkit/report.h"

namespace zelkit {

// Whether the multi-multi rule applies at office to an application filed
// then: always but at the JP office for a date before kMultiMultiRuleFrom.
bool MultiMultiRuleApplies(const std::optional<FilingDate>& filed, PatentOffice office);

// Where the rule does not apply, the multi-multi findings ("multi-multi",
// "cites-multi-multi", "multi-multi-cumulative") become notes, each message
// ending with why it is no reason for refusal. Other findings stay.
void ApplyFilingDate(const std::optional<FilingDate>& filed, PatentOffice office,
                     std::vector<Finding>& findings);

}  // namespace zelkit
