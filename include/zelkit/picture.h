// Claim pictures laid out: the DOT text of a graph to SVG, by Graphviz's dot
// engine (hierarchical layout: cited claims above the claims that cite them).
//
//   std::string svg = zelkit::LayOutSvg("digraph { 1 -> 2 }");
//
// The core writes the DOT text (zelkit.h); this small library lays it out for
// the front ends that draw pictures. Each layout runs in a process of its own,
// the program zelkit-layout installed with the tool (libexec/zelkit/ beside
// its bin/; in a build tree, the one built there): a program that draws no
// picture never loads Graphviz, and a layout that outlasts its time budget is
// ended. LayOutSvg may be called from any thread, several at once.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "zelkit/wording.h"

namespace zelkit {

// The DOT text could not be read or laid out in time, or the layout program
// could not be started. what() says why, in Japanese, as the core words it
// (kPictureOverTimeReason and the other reasons in zelkit/wording.h): show it
// with PictureFailureMessage.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The SVG document (UTF-8) of the graph dot describes. A layout that takes
// longer than budget is ended and throws PictureError with
// kPictureOverTimeReason. Throws PictureError.
std::string LayOutSvg(std::string_view dot,
                      std::chrono::milliseconds budget =
                          std::chrono::milliseconds(kPictureTimeBudgetMilliseconds));

}  // namespace zelkit
