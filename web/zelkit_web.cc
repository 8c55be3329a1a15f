// The page's door to the core: the same RunAnalysis as the window and the
// tool, with every error turned into the message the page shows.
//
//   const result = module.runAnalysis("【請求項１】Ａ。【請求項２】請求項１に記載のＡ。");
//   // result.tree == "1\r\n└2\r\n", result.error == ""
//
// Nothing else of the analysis is written again in JavaScript.
#include <emscripten/bind.h>

#include <exception>
#include <new>

#include "zelkit/zelkit.h"

namespace zelkit::web {
namespace {

// Exactly one of the two is set: the tree (rows joined by CR LF), or the
// message of the error that ended the run.
struct TreeResult {
  Text tree;
  Text error;
};

// As the window shows it: a message whose last character sorts after "."
// gets a full stop.
Text WithFullStop(Text message) {
  if (!message.empty() && message.back() > u'.') message += u'.';
  return message;
}

TreeResult RunTree(const Text& input_text) {
  try {
    return {RunAnalysis(input_text), {}};
  } catch (const AnalysisError& error) {
    return {{}, WithFullStop(error.message())};
  } catch (const std::bad_alloc&) {
    return {{}, WithFullStop(u"メモリが不足しています")};
  }
}

}  // namespace
}  // namespace zelkit::web

EMSCRIPTEN_BINDINGS(zelkit) {
  using zelkit::web::TreeResult;
  emscripten::value_object<TreeResult>("TreeResult")
      .field("tree", &TreeResult::tree)
      .field("error", &TreeResult::error);
  emscripten::function("runAnalysis", &zelkit::web::RunTree);
}
