// Built only by the layer tests, which expect it not to compile: a front end
// sees the core through zelkit/zelkit.h alone.
#include "exact/scan.h"

int main() { return 0; }
