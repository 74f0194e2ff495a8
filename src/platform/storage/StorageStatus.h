#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The outcome of a storage operation that produces nothing: success, or a message for logs
/// naming the file and the system error. Cheap to copy; holds no resources.
class StorageStatus {
public:
    static StorageStatus success() { return StorageStatus(std::string()); }
    static StorageStatus failure(std::string message) { return StorageStatus(std::move(message)); }

    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    /// Empty on success.
    const std::string& message() const { return message_; }

private:
    explicit StorageStatus(std::string message) : message_(std::move(message)) {}
    std::string message_;
};

/// Why a read ended. `Missing` is told apart from other failures because a missing file is
/// usually a first start rather than a fault.
enum class ReadStatus { Ok, Missing, TooLarge, Failed };

/// The result of `readFile`: the whole content when `status` is `Ok`, else empty bytes and a
/// message.
struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string message;

    bool ok() const { return status == ReadStatus::Ok; }
};

}  // namespace engine
