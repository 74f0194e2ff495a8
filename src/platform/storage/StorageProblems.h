#pragma once
#include <functional>
#include <string>

namespace engine {

/// Problems a storage meets after the write that caused them has returned: a browser writes
/// the page's files to its persistent storage in the background, and learns only then that the
/// quota is full or the storage is gone. They go to the listener (the event log); those met
/// before a listener is set wait for it, so none found at start-up is lost.
void reportStorageProblem(const std::string& message);

/// Sets the listener (empty: none; later problems wait again).
void onStorageProblem(std::function<void(const std::string& message)> listener);

}  // namespace engine
