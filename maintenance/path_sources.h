// The sources of a search over a path list instead of drives: CONFIG.SYS
// (its location, statement values, path-like variables, the swapper file)
// and the checks made on each directory before it is searched.
#pragma once

#include "maintenance/config_sys.h"
#include "maintenance/directory_checks.h"
