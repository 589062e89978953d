#pragma once

#include "fontinfo/toolrunner.h"

#include <atomic>
#include <functional>

// Runs commands; the build's worker threads call it concurrently.
// `cancel` is polled while the tool runs; once it is set the tool is killed.
using ToolExecutor =
    std::function<RawToolRun(const ToolCommand &, const RunLimits &, const std::atomic<bool> &cancel)>;
