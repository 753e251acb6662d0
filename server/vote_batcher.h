// Group commit for votes: votes waiting at the same moment are written in one transaction.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage/storage.h"

namespace server {

/// Owns one writer thread. `Submit` is thread-safe; `done` runs on the writer thread (with
/// `ok` false when the database failed). `Stop` writes what is queued and joins the thread.
class VoteBatcher {
 public:
  using Done = std::function<void(bool ok, VoteOutcome outcome)>;

  VoteBatcher(Storage& storage, size_t maxBatch = 512);
  ~VoteBatcher();
  VoteBatcher(const VoteBatcher&) = delete;
  VoteBatcher& operator=(const VoteBatcher&) = delete;

  void Submit(VoteInput vote, Done done);
  void Stop();

 private:
  void Run();

  Storage& storage;
  size_t maxBatch;
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::pair<VoteInput, Done>> queue;
  bool stopping = false;
  std::thread writer;
};

}  // namespace server
