#pragma once
// Jobs run side by side, each in a process of its own: a built level's scene and its
// class-wide instances belong to the process, so one process can play only one level at a
// time. Each job hands back a text.
#include <functional>
#include <string>
#include <vector>

namespace course {

/// Runs job(0) … job(count − 1) in at most `workers` child processes at once and returns
/// their texts in job order; a job whose process dies hands back an empty text.
std::vector<std::string> RunForked(int count, int workers, const std::function<std::string(int)>& job);

}  // namespace course
