// A GUI test program's set-up: common controls and the text table next to the program, once.
#include "CAppStrings.h"
#include "TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

class ControlsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(g_AppStrings.Load((testsupport::ModuleDir() + "ombrel").c_str()));
    }
};
const testing::Environment* const g_pEnvironment = testing::AddGlobalTestEnvironment(new ControlsEnvironment);

} // namespace
