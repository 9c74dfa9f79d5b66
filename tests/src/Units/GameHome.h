#pragma once
// The game object loads its weapon tables from the home folder when it is
// built; every test of a program that includes this finds the bundled ones
// there.

#include <gtest/gtest.h>

#include "addons/Startup.h"

class GameHome : public ::testing::Environment {
 public:
  void SetUp() override { _GameHomeDirectory = VMK_HOME_DIR; }
};

[[maybe_unused]] inline const ::testing::Environment* const kGameHome =
    ::testing::AddGlobalTestEnvironment(new GameHome);
