/*
 * Passes storage problems to one listener, or queues them until there is one.
 */
#include "platform/storage/StorageProblems.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Problems {
    std::function<void(const std::string&)> listener;
    std::vector<std::string> waiting;
};

Problems& problems() {
    static Problems p;
    return p;
}

}  // namespace

void reportStorageProblem(const std::string& message) {
    Problems& p = problems();
    if (p.listener) {
        p.listener(message);
    } else {
        p.waiting.push_back(message);
    }
}

void onStorageProblem(std::function<void(const std::string& message)> listener) {
    Problems& p = problems();
    p.listener = std::move(listener);
    if (!p.listener) return;
    // The queue is emptied before delivery, so each message goes out once, in order of arrival,
    // and the loop walks a list that nothing the listener calls can change.
    std::vector<std::string> waiting = std::move(p.waiting);
    p.waiting.clear();
    for (const std::string& message : waiting) p.listener(message);
}

}  // namespace engine
