#include "analysis/scan.h"

#include <gtest/gtest.h>
