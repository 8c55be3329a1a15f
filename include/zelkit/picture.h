// Claim pictures laid out: the DOT text of a graph to SVG, by Graphviz's dot
// engine (hierarchical layout: cited claims above the claims that cite them).
//
//   std::string svg = zelkit::LayOutSvg("digraph { 1 -> 2 }");
//
// The core writes the DOT text (zelkit.h); this small library lays it out for
// the front ends that draw pictures. Graphviz keeps global state, so calls are
// serialised: LayOutSvg may be called from any thread, one layout at a time.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelkit {

// The DOT text could not be read or laid out. what() says why, in Japanese.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The SVG document (UTF-8) of the graph dot describes. Throws PictureError.
std::string LayOutSvg(std::string_view dot);

}  // namespace zelkit
