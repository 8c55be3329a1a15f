#include "analysis/records.h"

#include <gtest/gtest.h>
