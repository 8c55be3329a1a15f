// What follows from the full reading for each claim: whether it is a
// multiple-dependent claim, a multi-multi claim or cites one, and its
// combinations, worked out once, in one pass by claim number.
//
//   const ClaimGraph graph = BuildClaimGraph(reading.claims);
//   const Classification classes = ClassifyClaims(reading, graph);
//   if (classes.claims[i].multi_multi) …  // i indexes reading.claims
//
// Only citations the full tree draws (earlier, existing, not deleted claims)
// make a chain or a combination. Nothing here fails or words anything: the
// checks turn the ways kept here into findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "full/full_tree.h"

namespace zelkit {

struct ClaimClass {
  // Cites two or more other claims in the alternative (マルチクレーム).
  bool multiple_dependent = false;
  // A multiple-dependent claim that cites a multiple-dependent claim in the
  // alternative, directly or through claims that each cite a single claim.
  bool multi_multi = false;
  // A multiple-dependent claim, not multi-multi, that cites a multiple-
  // dependent claim cumulatively (directly or through claims that each cite
  // a single claim).
  bool multi_multi_cumulative = false;
  bool cites_multi_multi = false;  // cites a multi-multi claim, directly or not
  // Paths to an independent claim along the drawn citations, kCountSaturated
  // past 64 bits; 0 for a deleted claim and for a repeated number.
  std::uint64_t combinations = 0;
};

struct Classification {
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  std::vector<ClaimClass> claims;  // as reading.claims
  // All by index into reading.claims, kNone where there is none.
  // reach[c]: the multiple-dependent claim that c is, or leads to through
  // claims that each cite a single claim; next[c]: the next claim on that
  // way (c itself for a multiple-dependent claim).
  std::vector<std::size_t> reach, next;
  // For a multi-multi claim: the claim it cites in the alternative that
  // leads to a multiple-dependent claim, and that citation; for a
  // multi-multi-cumulative claim, the claim it cites cumulatively so.
  std::vector<std::size_t> multi_via;
  std::vector<const Citation*> multi_citation;
  // For a claim that cites a multi-multi claim: the multi-multi claim, and
  // the claim it cites on the way there (a multi-multi claim is its own
  // target).
  std::vector<std::size_t> multi_multi_target, toward;
};

// The classification refers to reading's citations: reading must outlive it.
Classification ClassifyClaims(const FullReading& reading, const ClaimGraph& graph);

}  // namespace zelkit
