// Puts every test of this program under the process-wide time bound, so that
// a hanging window test fails fast instead of waiting for the runner.
#include <gtest/gtest.h>

#include "forms_test_support.h"

namespace {

class bound_listener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { forms_test::start_test_bound(); }
  void OnTestEnd(const testing::TestInfo&) override { forms_test::end_test_bound(); }
};

[[maybe_unused]] const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new bound_listener);
  return true;
}();

}  // namespace
