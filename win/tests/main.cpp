#include <gtest/gtest.h>

#include <cstdio>

namespace {

// CI reads one summary line at the end of the run.
class SummaryPrinter : public testing::EmptyTestEventListener
{
    void OnTestProgramEnd(const testing::UnitTest &unitTest) override
    {
        std::printf("%d passed, %d failed\n", unitTest.successful_test_count(),
                    unitTest.failed_test_count());
        std::fflush(stdout);
    }
};

} // namespace

int wmain(int argc, wchar_t **argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SummaryPrinter);
    return RUN_ALL_TESTS();
}
