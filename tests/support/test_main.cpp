// The test programs' main: googletest's own, but for three things.
// - A run in which every case passed or was skipped, and at least one was skipped, ends with
//   VANTLE_SKIPPED_EXIT_CODE, which ctest (SKIP_RETURN_CODE) and the kit's runner report as skipped: a case
//   that could not show its behaviour where it ran must not read as passed.
// - A run that selected no case at all (a filter that matches nothing, after a rename) ends with
//   VANTLE_NOTHING_RAN_EXIT_CODE and says so: googletest would pass it.
// - Started with "--wait-for PID", the program is no test run but a bystander that stays until that process
//   has ended, for a test that needs other processes beside it on its console (window_faults_test).
// The codes are spelled once, in tests/CMakeLists.txt.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--wait-for") == 0) {
        HANDLE starter = OpenProcess(SYNCHRONIZE, FALSE, std::strtoul(argv[2], nullptr, 10));
        // Bounded all the same: a bystander outlives no test run.
        if (starter) {
            WaitForSingleObject(starter, 120000);
            CloseHandle(starter);
        }
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr,
                     "No test case was selected: the filter \"%s\" matches none of this program's cases\n",
                     GTEST_FLAG_GET(filter).c_str());
        return VANTLE_NOTHING_RAN_EXIT_CODE;
    }
    if (failed == 0 && run.skipped_test_count() > 0) return VANTLE_SKIPPED_EXIT_CODE;
    return failed;
}
