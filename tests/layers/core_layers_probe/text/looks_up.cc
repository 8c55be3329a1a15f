// A file of the ground floor that includes the run above it.
#include "run/runs.h"
