// A file in a folder that is no room of the core.
#include "text/looks_up.h"
