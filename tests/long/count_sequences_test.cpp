// A few hundred random sequences of changes of counts, faults, ends, staff changes and device changes. Each failure
// names its seed; keep that seed among the fixed ones of CloudCounts.SequencesOfChangesFaultsEndsStaffAndDevices...
#include <cstdlib>

#include "tests/online/account_sequences.h"
#include "tests/online/cloud_counts.h"

namespace {

using test::AccountSequences;
using test::CloudCounts;

TEST_F(CloudCounts, RandomSequencesCountEachChangeOnce) {
  const char* wanted = std::getenv("QUORINEL_COUNT_SEQUENCES");
  const int sequences = wanted ? std::atoi(wanted) : 300;
  const unsigned first = std::random_device()();
  std::printf("count sequences: seeds %u to %u\n", first, first + static_cast<unsigned>(sequences) - 1);
  for (int k = 0; k < sequences && !HasFailure(); ++k) PlaySequence(first + static_cast<unsigned>(k));
}

// The same for two or three devices on one account, with side stories, mails, story rows and resets. Each failure
// names its seed; keep it among those of AccountSequences.SequencesOnDevicesSharingAnAccount...
TEST_F(AccountSequences, RandomSequencesOnASharedAccountCountEachThingOnce) {
  const char* wanted = std::getenv("QUORINEL_ACCOUNT_SEQUENCES");
  const int sequences = wanted ? std::atoi(wanted) : 200;
  // A seed to play again, as a failure named it.
  const char* again = std::getenv("QUORINEL_ACCOUNT_SEED");
  const unsigned first = again ? static_cast<unsigned>(std::strtoul(again, nullptr, 10)) : std::random_device()();
  std::printf("account sequences: seeds %u to %u\n", first, first + static_cast<unsigned>(sequences) - 1);
  for (int k = 0; k < sequences && !HasFailure(); ++k) PlayAccountSequence(first + static_cast<unsigned>(k));
}

}  // namespace
