// A running backend on a throw-away data folder.
#pragma once

#include <gtest/gtest.h>

#include "tests/server/visitor.h"
#include "tests/support/temp_dir.h"

namespace test {

class ServerFixture : public testing::Test {
 protected:
  Visitor NewPlayer() const { return SignIn(server.Url(), "anonymous"); }

  TempDir data;
  TempDir content;
  backend::Server server{{.dataDir = data.Path(), .contentDir = content.Path(), .localProviders = true}};
  const Visitor stranger{server.Url()};
};

}  // namespace test
