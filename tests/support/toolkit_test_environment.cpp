#include "support/toolkit_test_env.h"

// Linked into a test program, this runs every test of it inside the toolkit environment.
namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace
