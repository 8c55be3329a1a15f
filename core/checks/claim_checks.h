// The checks on the full reading: numbering, citations that cannot hold, the
// multi-multi rule, and the counts.
//
//   const ClaimGraph graph = BuildClaimGraph(reading.claims);
//   const Classification classes = ClassifyClaims(reading, graph);
//   std::vector<Finding> found;
//   CheckNumbering(text, reading, graph, found);
//   CheckMultiMulti(text, reading, classes, found);
//
// Each function appends its findings in text order. None fails.
#pragma once

#include <vector>

#include "full/classify.h"
#include "full/full_tree.h"

namespace zelkit {

// "numbering": headers that do not run 1, 2, 3 … (gaps, repeats, order);
// "no-claims" (claim 0) when the text holds 請求項 but no claim header.
void CheckNumbering(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings);

// "missing-claim", "deleted-claim", "self-reference", "later-reference": one
// finding per phrase and kind, naming every claim of that kind it cites;
// "unread-citation" (a warning) for each phrase the reading kept as unread;
// "self-naming" (a note) for each claim whose first words name itself
// (請求項２記載の発明は、 in claim 2), which is read as no citation;
// "too-many-citations" when the reading stopped at limits.max_citations.
// later_rule: the sentence that names the rule a later claim's citation
// breaks (the Japanese one by default; checks/office_rules.h has the others).
void CheckCitations(TextView text, const FullReading& reading, const ClaimGraph& graph,
                    std::vector<Finding>& findings, TextView later_rule = {});

// What an office forbids of multiple-dependent claims, named: the sentence
// that says so (with the rule's name) and whether a multiple-dependent
// claim citing another one cumulatively breaks the rule as well (an error)
// or only may be read so (a warning, as in Japan).
struct MultiMultiRule {
  TextView note;
  bool cumulative_is_error = false;
};

// "multi-multi", "multi-multi-cumulative" (a warning) and
// "cites-multi-multi" findings with their chains, for the claims the
// classification marks.
// rule: the Japanese rule when note is empty.
void CheckMultiMulti(TextView text, const FullReading& reading, const Classification& classes,
                     std::vector<Finding>& findings, const MultiMultiRule& rule = {});

// Everything but the tree rows, which the caller fills in.
ClaimCounts CountClaims(const FullReading& reading, const ClaimGraph& graph,
                        const Classification& classes);

}  // namespace zelkit
