// The test programs' main: googletest's own, but for one thing. A run in which every case passed or was
// skipped, and at least one was skipped, ends with VANTLE_SKIPPED_EXIT_CODE, which ctest (SKIP_RETURN_CODE)
// and the kit's runner report as skipped: a case that could not show its behaviour where it ran must not read
// as passed. The code is spelled once, in tests/CMakeLists.txt.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    if (failed == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return VANTLE_SKIPPED_EXIT_CODE;
    return failed;
}
