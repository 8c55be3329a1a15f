// The module's functions for a collection checked in parts (zelkit.collection
// on a Dask cluster): one call checks a part's documents, from paths the
// worker opens or from bytes shipped to it, and gives the part's lines of
// `zelkit-tree --format jsonl` with its counts; the client adds the counts
// and has the core word the summary.
//
//   lines, counts = _zelkit.check_files(["a.txt", "publications.zip"])
//   lines, counts = _zelkit.check_shipped([("a.txt", b"...", "")])
//   sys.stderr.write(_zelkit.collection_summary_text(counts))
#pragma once

#include <pybind11/pybind11.h>

namespace zelkit::python {

// Adds check_files, check_shipped and collection_summary_text to module.
void DefineCollectionFunctions(pybind11::module_& module);

}  // namespace zelkit::python
