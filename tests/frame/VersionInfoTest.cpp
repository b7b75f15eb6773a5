/*
 * Tests reading version resources through CVersionInfo, from the running program and from small
 * libraries beside it. The expected numbers and names must match the resources built into those
 * modules. The failure cases check what is left in the object when a load returns FALSE.
 */
#include "CVersionInfo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Holds a loaded library for the length of a test. The handle is null if loading fails, and the
// destructor then frees nothing.
class Library
{
public:
    explicit Library(const char* name) : m_h(LoadLibraryA((testsupport::ModuleDir() + name).c_str())) {}
    ~Library() { if (m_h) FreeLibrary(m_h); }
    HMODULE Get() const { return m_h; }

private:
    HMODULE m_h;
};

TEST(VersionInfo, ReadsTheRunningProgramsVersionResource)
{
    CVersionInfo info;
    ASSERT_TRUE(info.LoadModule(nullptr));
    CString version;
    info.GetProductVersionString(version);
    EXPECT_STREQ(version, "2.0.0.5");
    info.GetFileVersionString(version);
    EXPECT_STREQ(version, "2.1.3.4");
    EXPECT_STREQ(info.GetCompanyName(), "Tallix Test");
    EXPECT_STREQ(info.GetValue("ProductName"), "Frame tests");
    EXPECT_STREQ(info.GetValue("NoSuchKey"), "");
}

TEST(VersionInfo, ModuleWithoutTranslationTableStillGivesItsVersion)
{
    Library library("notranslation.dll");
    ASSERT_NE(library.Get(), nullptr);
    CVersionInfo info;
    // Load reports failure without a translation table, yet the fixed version numbers have been
    // read and remain usable.
    EXPECT_FALSE(info.Load(library.Get()));
    CString version;
    info.GetProductVersionString(version);
    EXPECT_STREQ(version, "3.1.4.1");
}

TEST(VersionInfo, ModuleWithoutVersionResourceGivesZeros)
{
    Library library("noversion.dll");
    ASSERT_NE(library.Get(), nullptr);
    CVersionInfo info;
    // Fills the object from the running program first, so the zeros below prove a reset and not
    // just a fresh object.
    ASSERT_TRUE(info.LoadModule(nullptr));
    EXPECT_FALSE(info.Load(library.Get()));
    CString version;
    info.GetProductVersionString(version);
    EXPECT_STREQ(version, "0.0.0.0") << "the fixed information is zeroed at every load";
    EXPECT_FALSE(info.Load(nullptr));
    EXPECT_FALSE(info.LoadModule("not-loaded.dll"));
}

TEST(VersionInfo, DllVersionOfALibraryWithAndWithoutTheEntry)
{
    DLLVERSIONINFO dvi = {};
    EXPECT_TRUE(CVersionInfo::GetDllVersion("comctl32.dll", &dvi));
    // dvi starts zeroed, so 20, five DWORDs of 4 bytes, shows that the size is set during the
    // call.
    EXPECT_EQ(dvi.cbSize, 20u);
    EXPECT_GE(dvi.dwMajorVersion, 5u);
    EXPECT_FALSE(CVersionInfo::GetDllVersion((testsupport::ModuleDir() + "noversion.dll").c_str(), &dvi));
    EXPECT_FALSE(CVersionInfo::GetDllVersion("no-such-library.dll", &dvi));
}

} // namespace
