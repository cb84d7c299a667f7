#pragma once
// The whole process table in one read, shared by the process table port and the process count
// of the system facts.

#include "platform/process_table.h"

#include <vector>

namespace hubora {

// Every process visible to this user; empty when the table cannot be read.
std::vector<ProcessSample> readProcessSnapshot();

} // namespace hubora
