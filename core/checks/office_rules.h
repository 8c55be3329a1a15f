// Each office's rules on multiple-dependent claims, and its counts of claims.
//
//   CheckOfficeRules(text, reading, classes, PatentOffice::kUs, findings);
//   OfficeCounts counts = CountForOffice(reading, graph, PatentOffice::kUs);
//
// Japan, the US, China and Korea forbid a multiple-dependent claim to serve
// as a basis for another; the US, China and Korea also let a multiple-
// dependent claim cite other claims in the alternative only. Europe allows
// both. Findings are worded in Japanese and name the office's rule.
#pragma once

#include <vector>

#include "checks/claim_checks.h"
#include "full/classify.h"
#include "full/full_tree.h"

namespace zelkit {

// "multi-multi", "multi-multi-cumulative" and "cites-multi-multi" under the
// office's rule (none for EP), and, for the US, China and Korea,
// "multiple-cumulative": a claim that cites two or more other claims, some of
// them not in the alternative (claims 1 and 2).
void CheckOfficeRules(TextView text, const FullReading& reading, const Classification& classes,
                      PatentOffice office, std::vector<Finding>& findings);

// The sentence naming the rule a citation of a later claim breaks at office.
TextView LaterClaimRule(PatentOffice office);

// "no-claims" for a text in English, Chinese or Korean that speaks of
// claims but has none the reading found: an error, so that --check does not
// pass it.
void CheckForeignClaimsFound(const FullReading& reading, std::vector<Finding>& findings);

OfficeCounts CountForOffice(const FullReading& reading, const ClaimGraph& graph, PatentOffice office);

}  // namespace zelkit
