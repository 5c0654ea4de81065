// The sources of a search over a path list instead of drives: CONFIG.SYS
// (its location, statement values, path-like variables, the swapper file)
// and the checks made on each directory before it is searched.
#pragma once

#include "search/config_sys.h"
#include "search/directory_checks.h"
