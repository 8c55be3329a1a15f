#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>
#include <mutex>
#include <string>

#include "zelkit/picture.h"

namespace zelkit {
namespace {

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

// One context for the process: it loads Graphviz's plugins once. It is never
// freed, like the plugins it holds.
GVC_t* Context() {
  static GVC_t* const context = gvContext();
  return context;
}

std::mutex& GraphvizMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::string LayOutSvg(std::string_view dot) {
  const std::lock_guard lock(GraphvizMutex());
  GVC_t* const context = Context();
  if (context == nullptr) throw PictureError("Graphviz を初期化できません");
  // agmemread needs a terminated string.
  const std::string text(dot);
  agseterr(AGMAX);  // keep Graphviz's messages off the standard error stream
  std::unique_ptr<Agraph_t, GraphCloser> graph(agmemread(text.c_str()));
  if (!graph) throw PictureError("図の元になるグラフを読めません");
  if (gvLayout(context, graph.get(), "dot") != 0) {
    throw PictureError("図をレイアウトできません");
  }
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = gvRenderData(context, graph.get(), "svg", &data, &length);
  std::string svg;
  if (rendered == 0 && data != nullptr) svg.assign(data, length);
  gvFreeRenderData(data);
  gvFreeLayout(context, graph.get());
  if (svg.empty()) throw PictureError("図を SVG に書き出せません");
  return svg;
}

}  // namespace zelkit
