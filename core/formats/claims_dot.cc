// The picture's graph in DOT, Graphviz's language: each claim once, an arrow
// for each citation, independent claims on the top rank.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formats/claims_dot.h"
#include "formats/sink_buffer.h"
#include "zelkit/wording.h"
#include "zelkit/zelkit.h"

namespace zelkit {
namespace {

// Fill colours that tell the kinds apart at a glance, and one that marks a
// claim with an error or warning; the legend shows each.
constexpr const char* kIndependentFill = "#cfe2ff";
constexpr const char* kDependentFill = "#ffffff";
constexpr const char* kMultipleFill = "#fff3b0";
constexpr const char* kMultiMultiFill = "#ffb3b3";
constexpr const char* kFindingPen = "#d00000";

std::string NodeId(std::size_t index) { return "c" + std::to_string(index); }

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

const char* FillOf(const Claim& claim) {
  if (claim.multi_multi) return kMultiMultiFill;
  if (claim.multiple_dependent) return kMultipleFill;
  if (claim.kind == ClaimKind::kIndependent) return kIndependentFill;
  return kDependentFill;
}

std::string NodeLine(const std::string& id, const Claim& claim, bool has_finding) {
  std::string attributes = "label=" + Quoted(std::to_string(claim.number));
  if (claim.kind == ClaimKind::kDeleted) {
    attributes += ", style=\"rounded,dashed\", fontcolor=\"#808080\"";
    if (!has_finding) attributes += ", color=\"#808080\"";
  } else {
    attributes += ", fillcolor=" + Quoted(FillOf(claim));
  }
  if (has_finding) attributes += std::string(", color=") + Quoted(kFindingPen) + ", penwidth=2.5";
  return "  " + id + " [" + attributes + "];\n";
}

// Citations that name two or more claims together, not in the alternative,
// are drawn dashed; a single citation and alternative ones are solid.
bool CitesCumulatively(const Claim& claim) {
  std::set<int> together;
  for (const Citation& citation : claim.cites) {
    if (!citation.alternative) together.insert(citation.claim);
  }
  return together.size() >= 2;
}

// The legend is a row of its own under the claims, not a cluster: Graphviz
// keeps state from one layout to the next that makes the 128th layout of a
// graph with a cluster in one process crash, a new context or not.
std::string Legend() {
  std::string legend =
      "  subgraph legend {\n"
      "    rank=sink;\n"
      "    node [fontsize=10];\n"
      "    legend_title [label=\"凡例\", shape=plaintext, style=\"\"];\n";
  legend += "    legend_independent [label=\"独立\", fillcolor=\"" + std::string(kIndependentFill) +
            "\"];\n";
  legend += "    legend_dependent [label=\"従属\", fillcolor=\"" + std::string(kDependentFill) +
            "\"];\n";
  legend += "    legend_multiple [label=\"マルチ\", fillcolor=\"" + std::string(kMultipleFill) +
            "\"];\n";
  legend += "    legend_multi_multi [label=\"マルチマルチ\", fillcolor=\"" +
            std::string(kMultiMultiFill) + "\"];\n";
  legend += "    legend_finding [label=\"指摘あり\", color=\"" + std::string(kFindingPen) +
            "\", penwidth=2.5];\n";
  legend +=
      "    legend_deleted [label=\"削除\", style=\"rounded,dashed\", fontcolor=\"#808080\", "
      "color=\"#808080\"];\n"
      "    legend_from [label=\"引用される請求項\", fontsize=9];\n"
      "    legend_to [label=\"引用する請求項\", fontsize=9];\n"
      "    legend_from -> legend_to [label=\" 引用\", fontsize=9];\n"
      "    legend_from -> legend_to [label=\" 累積\", fontsize=9, style=dashed];\n"
      "    legend_title -> legend_independent [style=invis];\n"
      "    legend_independent -> legend_dependent -> legend_multiple [style=invis];\n"
      "    legend_multi_multi -> legend_finding -> legend_deleted [style=invis];\n"
      "  }\n";
  return legend;
}

}  // namespace

void WriteClaimsDot(const ClaimsReport& report, TreeSink& sink) {
  std::map<int, std::size_t> index_of;
  std::set<int> with_finding;
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    index_of.emplace(report.claims[i].number, i);
  }
  for (const Finding& finding : report.findings) {
    if (finding.severity != Severity::kNote && finding.claim > 0) with_finding.insert(finding.claim);
  }
  // nslimit and nslimit1 bound the network simplex passes that rank the
  // claims and place them across (at most 8 passes over the nodes each): on
  // sets of up to a few hundred claims that cite one or two claims the
  // picture is the same as without a bound (same width, same crossings),
  // while dense sets in the pre-2022 style (請求項１～ｋ−１のいずれか) lay out
  // markedly sooner, with more crossings in pictures that were a thicket
  // already. Lower bounds and mclimit 0.5 or searchsize 10 change the
  // ordinary pictures too (zelkit_picture_bench, BM_PictureIterationLimits).
  SinkBuffer dot(sink);
  dot.Put(
      "digraph claims {\n"
      "  graph [rankdir=TB, nodesep=0.25, ranksep=0.45, fontname=\"sans-serif\", nslimit=8, "
      "nslimit1=8];\n"
      "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\", fontname=\"sans-serif\", "
      "fontsize=12, height=0.3, width=0.4, margin=\"0.08,0.03\"];\n"
      "  edge [dir=back, arrowtail=normal, color=\"#404040\", arrowsize=0.7];\n");
  std::string top_rank;
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    const Claim& claim = report.claims[i];
    dot.Put(NodeLine(NodeId(i), claim, with_finding.count(claim.number) > 0));
    if (claim.kind == ClaimKind::kIndependent) top_rank += " " + NodeId(i) + ";";
  }
  if (!top_rank.empty()) dot.Put("  { rank=min;" + top_rank + " }\n");

  // An arrow from each citing claim to each claim it cites, drawn from the
  // cited claim down (dir=back), so that cited claims stand above. A claim that
  // does not exist gets a node of its own, marked like a finding; an arrow to
  // the claim itself or a later one is marked too and does not pull the
  // claims' order upside down.
  std::set<int> missing;
  for (std::size_t i = 0; i < report.claims.size(); ++i) {
    const Claim& claim = report.claims[i];
    const bool cumulative = CitesCumulatively(claim);
    std::set<int> drawn;
    for (const Citation& citation : claim.cites) {
      if (!drawn.insert(citation.claim).second) continue;
      const auto found = index_of.find(citation.claim);
      std::string from;
      if (found != index_of.end()) {
        from = NodeId(found->second);
      } else {
        from = "missing" + std::to_string(citation.claim);
        if (missing.insert(citation.claim).second) {
          dot.Put("  " + from + " [label=" + Quoted(std::to_string(citation.claim) + "（なし）") +
                  ", style=\"rounded,dashed\", color=" + Quoted(kFindingPen) + "];\n");
        }
      }
      std::vector<std::string> attributes;
      if (cumulative && !citation.alternative) attributes.emplace_back("style=dashed");
      if (found == index_of.end() || citation.claim >= claim.number) {
        attributes.push_back(std::string("color=") + Quoted(kFindingPen));
      }
      if (found != index_of.end() && citation.claim >= claim.number) {
        attributes.emplace_back("constraint=false");
      }
      std::string line = "  " + from + " -> " + NodeId(i);
      for (std::size_t k = 0; k < attributes.size(); ++k) {
        line += (k == 0 ? " [" : ", ") + attributes[k];
      }
      dot.Put(line + (attributes.empty() ? ";\n" : "];\n"));
    }
  }
  dot.Put(Legend());
  dot.Put("}\n");
  dot.Finish();
}

std::string ClaimsDot(const ClaimsReport& report) {
  StringSink sink;
  WriteClaimsDot(report, sink);
  return std::move(sink.text);
}

PictureSize MeasurePicture(const ClaimsReport& report) {
  PictureSize size;
  size.claims = report.claims.size();
  // Each claim's level as the layout ranks it: one below the lowest claim
  // it cites above it; arrows to itself, to later claims or to claims that
  // do not exist cross one level.
  std::map<int, std::uint64_t> level_of;
  std::vector<std::size_t> by_number(report.claims.size());
  for (std::size_t i = 0; i < by_number.size(); ++i) by_number[i] = i;
  std::stable_sort(by_number.begin(), by_number.end(), [&report](std::size_t a, std::size_t b) {
    return report.claims[a].number < report.claims[b].number;
  });
  for (const std::size_t i : by_number) {
    const Claim& claim = report.claims[i];
    std::set<int> cited;
    for (const Citation& citation : claim.cites) cited.insert(citation.claim);
    std::uint64_t level = 0;
    std::vector<std::uint64_t> above;
    for (const int number : cited) {
      const auto found = level_of.find(number);
      if (number < claim.number && found != level_of.end()) {
        level = std::max(level, found->second + 1);
        above.push_back(found->second);
      } else {
        size.levels_crossed += 1;
      }
    }
    for (const std::uint64_t from : above) size.levels_crossed += level - from;
    size.arrows += cited.size();
    level_of.emplace(claim.number, level);
  }
  return size;
}

}  // namespace zelkit
