// A header of the run: the probe's files include it.
#pragma once
