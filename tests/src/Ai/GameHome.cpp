#include <gtest/gtest.h>

#include "addons/Startup.h"

namespace {

// The game object loads its weapon tables from the home folder when it is
// built; every test of this program finds the bundled ones there.
class GameHome : public ::testing::Environment {
 public:
  void SetUp() override { _GameHomeDirectory = VMK_HOME_DIR; }
};
[[maybe_unused]] const ::testing::Environment* const kGameHome =
    ::testing::AddGlobalTestEnvironment(new GameHome);

}  // namespace
