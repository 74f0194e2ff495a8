// Problems a storage meets after its write returned reach the listener, and none found while
// there is no listener (before the event log exists) is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/StorageProblems.h"

namespace engine::test {
namespace {

TEST(StorageProblems, ThoseFoundWithoutAListenerWaitForTheNextOneInOrder) {
    std::vector<std::string> told;
    reportStorageProblem("cannot be opened");
    reportStorageProblem("quota full");
    onStorageProblem([&told](const std::string& m) { told.push_back(m); });
    EXPECT_EQ(told, (std::vector<std::string>{"cannot be opened", "quota full"}));

    reportStorageProblem("quota full again");
    EXPECT_EQ(told.size(), 3u);

    // Without a listener they wait again, and each is told once.
    onStorageProblem({});
    reportStorageProblem("after the log closed");
    std::vector<std::string> later;
    onStorageProblem([&later](const std::string& m) { later.push_back(m); });
    EXPECT_EQ(later, (std::vector<std::string>{"after the log closed"}));
    EXPECT_EQ(told.size(), 3u);
    onStorageProblem({});
}

}  // namespace
}  // namespace engine::test
