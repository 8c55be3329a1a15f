// zelkit-layout: the picture laid out in a process of its own. Reads a graph
// in DOT from standard input, lays it out with Graphviz's dot engine and
// writes the SVG document to standard output; exit status 0. When the graph
// cannot be read, laid out or written, it writes the reason (Japanese, UTF-8)
// to standard error and exits with 1.
//
//   echo 'digraph { 1 -> 2 }' | zelkit-layout > picture.svg
//
// Only LayOutSvg (picture.h) runs it: the tool and the window load Graphviz
// only when they draw a picture, and a layout that takes too long is ended
// by ending this process, which Graphviz's own calls do not allow.
#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "zelkit/wording.h"

namespace {

int Fail(std::string_view reason) {
  std::fwrite(reason.data(), 1, reason.size(), stderr);
  return 1;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  // agmemread needs a terminated string, which std::string gives.
  const std::string dot{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  agseterr(AGMAX);  // Graphviz's own messages stay off standard error
  GVC_t* const context = gvContext();
  if (context == nullptr) return Fail(zelkit::kPictureLayoutFailedReason);
  Agraph_t* const graph = agmemread(dot.c_str());
  if (graph == nullptr) return Fail(zelkit::kPictureUnreadableGraphReason);
  if (gvLayout(context, graph, "dot") != 0) return Fail(zelkit::kPictureLayoutFailedReason);
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(context, graph, "svg", &data, &length) != 0 || data == nullptr || length == 0) {
    return Fail(zelkit::kPictureNoSvgReason);
  }
  // The process ends here: what Graphviz holds goes with it.
  if (std::fwrite(data, 1, length, stdout) != length || std::fflush(stdout) != 0) {
    return Fail(zelkit::kPictureNoSvgReason);
  }
  return 0;
}
