// Collections: Item by name (any case) and 1-based index, Count, ItemByHandle, and the errors of a miss.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace lnstest;

namespace {

// Starting at -1 keeps a failed call from looking like an empty collection.
long Count(LcaSubsystems* c) { long n = -1; EXPECT_EQ(S_OK, c->get_Count(&n)); return n; }
long Count(LcaAppDevices* c) { long n = -1; EXPECT_EQ(S_OK, c->get_Count(&n)); return n; }
// Text frees the BSTR, so the name needs no further cleanup. If the call fails and leaves the
// pointer null, the name is empty.
std::string Name(LcaSubsystem* s) { BSTR b = nullptr; EXPECT_EQ(S_OK, s->get_Name(&b)); return Text(b); }
std::string Name(LcaAppDevice* d) { BSTR b = nullptr; EXPECT_EQ(S_OK, d->get_Name(&b)); return Text(b); }
long Handle(LcaSubsystem* s) { long h = 0; EXPECT_EQ(S_OK, s->get_Handle(&h)); return h; }
long Handle(LcaAppDevice* d) { long h = 0; EXPECT_EQ(S_OK, d->get_Handle(&h)); return h; }

// The key is taken as a Var, so it keeps owning its string during the call; get_Item receives a
// plain VARIANT that shares that string.
ComPtr<LcaSubsystem> Sub(LcaSubsystems* c, Var key)
{
    ComPtr<LcaSubsystem> s;
    EXPECT_EQ(S_OK, c->get_Item(key, &s)) << LastError();
    return s;
}

ComPtr<LcaSubsystems> Children(LcaSubsystem* s)
{
    ComPtr<LcaSubsystems> c;
    EXPECT_EQ(S_OK, s->get_Subsystems(&c));
    return c;
}

ComPtr<LcaAppDevices> Devices(LcaSubsystem* s)
{
    ComPtr<LcaAppDevices> c;
    EXPECT_EQ(S_OK, s->get_AppDevices(&c));
    return c;
}

} // namespace

TEST(Lookup, SystemSubsystemsStartWithTheTwoBuiltInOnes)
{
    LnsFixture lns;
    lns.OpenAll();
    // The two built-in subsystems plus Floor 1 and Floor 2. Zone A is nested in Floor 1 and does
    // not count at this level.
    ASSERT_EQ(4, Count(lns.subsystems.Get()));
    std::vector<std::string> names;
    for (long i = 1; i <= 4; ++i)
        names.push_back(Name(Sub(lns.subsystems.Get(), MakeIndex(i)).Get()));
    EXPECT_EQ((std::vector<std::string>{"All", "Unassigned", "Floor 1", "Floor 2"}), names);
    // Handles are compared rather than pointers, so the test does not depend on both lookups
    // giving the same COM object. "ALL" also shows that case is ignored.
    EXPECT_EQ(Handle(lns.all.Get()), Handle(Sub(lns.subsystems.Get(), MakeText("ALL")).Get()));
    EXPECT_EQ("Floor 2", Name(Sub(lns.subsystems.Get(), MakeText("floor 2")).Get()));
}

TEST(Lookup, AllHoldsEveryDeviceAndEverySubsystemByHandle)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaAppDevices> every = Devices(lns.all.Get());
    // FCU 12 sits in two subsystems but is counted once here: three devices from Floor 1 and its
    // zone, two PELL devices and Loose.
    EXPECT_EQ(6, Count(every.Get()));

    ComPtr<LcaSubsystem> floor1 = Sub(lns.subsystems.Get(), MakeText("Floor 1"));
    ComPtr<LcaSubsystem> zone = Sub(Children(floor1.Get()).Get(), MakeText("Zone A"));
    BSTR path = nullptr;
    ASSERT_EQ(S_OK, zone->get_Path(&path));
    EXPECT_EQ("Floor 1.Zone A", Text(path));

    // Nested subsystems are found by handle among the "All" subsystem's subsystems.
    ComPtr<LcaSubsystems> allSubsystems = Children(lns.all.Get());
    // Floor 1, Floor 2 and the nested Zone A; the built-in subsystems are not among them.
    EXPECT_EQ(3, Count(allSubsystems.Get()));
    ComPtr<LcaSubsystem> byHandle;
    ASSERT_EQ(S_OK, allSubsystems->ItemByHandle(Handle(zone.Get()), &byHandle)) << LastError();
    EXPECT_EQ("Zone A", Name(byHandle.Get()));
    // The object found by handle must be usable like the one found by name: it holds the single
    // device FCU 13.
    EXPECT_EQ(1, Count(Devices(byHandle.Get()).Get()));

    // The top level does not hold the nested one.
    ComPtr<LcaSubsystem> missing;
    // The handle is valid in the network, so this shows that ItemByHandle searches its own
    // collection only.
    EXPECT_EQ(LNS_E_NOT_FOUND, lns.subsystems->ItemByHandle(Handle(zone.Get()), &missing));
    EXPECT_EQ("There is no subsystem with handle " + std::to_string(Handle(zone.Get())) + " in this collection", LastError());
}

TEST(Lookup, DevicesByNameIndexAndHandle)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaSubsystem> floor2 = Sub(lns.subsystems.Get(), MakeText("Floor 2"));
    ComPtr<LcaAppDevices> devices = Devices(floor2.Get());
    ASSERT_EQ(3, Count(devices.Get()));

    ComPtr<LcaAppDevice> byIndex, byName, byHandle;
    // Devices keep the order of the network description: PELL 21, PELL 22, then FCU 12, which
    // Floor 2 merely refers to.
    ASSERT_EQ(S_OK, devices->get_Item(MakeIndex(3), &byIndex));
    EXPECT_EQ("FCU 12", Name(byIndex.Get()));
    ASSERT_EQ(S_OK, devices->get_Item(MakeText("pell 21"), &byName));
    EXPECT_EQ("PELL 21", Name(byName.Get()));
    ASSERT_EQ(S_OK, devices->ItemByHandle(Handle(byIndex.Get()), &byHandle));
    EXPECT_EQ("FCU 12", Name(byHandle.Get()));

    BSTR id = nullptr;
    ASSERT_EQ(S_OK, byName->get_ProgramId(&id));
    EXPECT_EQ("9F0B2A0800020408", Text(id));

    struct Miss { Var key; const char* description; };
    // FCU 11 exists, but in Floor 1, so a name is looked up in this collection only. Indexes 0 and
    // 4 lie just outside the valid range of 1 to 3.
    Miss misses[] = {{MakeText("FCU 11"), "There is no app device named \"FCU 11\""},
                     {MakeIndex(0), "There is no app device at index 0 (the collection holds 3)"},
                     {MakeIndex(4), "There is no app device at index 4 (the collection holds 3)"}};
    for (Miss& miss : misses) {
        ComPtr<LcaAppDevice> none;
        EXPECT_EQ(LNS_E_NOT_FOUND, devices->get_Item(miss.key, &none));
        // The description is read straight after the failing call, before another call can replace
        // it.
        EXPECT_EQ(miss.description, LastError());
        EXPECT_EQ(nullptr, none.Get());
    }
    ComPtr<LcaAppDevice> none;
    EXPECT_EQ(LNS_E_NOT_FOUND, devices->ItemByHandle(123456, &none));
}

TEST(Lookup, ADeviceListsTheUserSubsystemsThatHoldIt)
{
    LnsFixture lns;
    lns.OpenAll();
    struct Case { const char* device; std::vector<std::string> holders; };
    // The built-in subsystems are left out of the answer: "All" holds each of these devices and is
    // not listed, and Loose gives an empty list although "Unassigned" holds it.
    const Case cases[] = {{"FCU 12", {"Floor 1", "Floor 2"}}, {"FCU 13", {"Zone A"}}, {"Loose", {}}};
    for (const Case& c : cases) {
        ComPtr<LcaSubsystems> holders;
        ASSERT_EQ(S_OK, lns.Device(c.device)->get_Subsystems(&holders));
        std::vector<std::string> names;
        for (long i = 1; i <= Count(holders.Get()); ++i)
            names.push_back(Name(Sub(holders.Get(), MakeIndex(i)).Get()));
        EXPECT_EQ(c.holders, names) << c.device;
    }
    // Index 2 is "Unassigned", the place to find a device that no user subsystem holds.
    ComPtr<LcaSubsystem> unassigned = Sub(lns.subsystems.Get(), MakeIndex(2));
    ComPtr<LcaAppDevice> loose;
    ASSERT_EQ(S_OK, Devices(unassigned.Get())->get_Item(MakeIndex(1), &loose));
    EXPECT_EQ("Loose", Name(loose.Get()));
}

TEST(Lookup, HandlesAreUniqueWithinTheNetwork)
{
    LnsFixture lns;
    lns.OpenAll();
    // Devices and subsystems go into one list, because a handle must not be shared between the two
    // kinds either. With the test network that makes 6 + 3 = 9 handles.
    std::vector<long> handles;
    ComPtr<LcaAppDevices> every = Devices(lns.all.Get());
    for (long i = 1; i <= Count(every.Get()); ++i) {
        ComPtr<LcaAppDevice> d;
        ASSERT_EQ(S_OK, every->get_Item(MakeIndex(i), &d));
        handles.push_back(Handle(d.Get()));
    }
    ComPtr<LcaSubsystems> allSubsystems = Children(lns.all.Get());
    for (long i = 1; i <= Count(allSubsystems.Get()); ++i)
        handles.push_back(Handle(Sub(allSubsystems.Get(), MakeIndex(i)).Get()));
    // Sorting puts equal handles side by side, so adjacent_find reaches the end exactly when there
    // are no duplicates.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(handles.end(), std::adjacent_find(handles.begin(), handles.end()));
}

TEST(Lookup, LateBoundCallsReachTheSameMembers)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, lns.subsystems.As(&dispatch));
    OLECHAR* name = const_cast<OLECHAR*>(L"Item");
    DISPID id = 0;
    ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
    // Item is the default member, which lets script callers leave out its name. DISPID_VALUE is 0,
    // the same as the starting value of id, so it is the assertion above that proves the name was
    // resolved.
    EXPECT_EQ(DISPID_VALUE, id);

    Var arg = MakeText("Nowhere");
    // One positional argument and no named ones. The structure only points at arg, which therefore
    // has to outlive the call.
    DISPPARAMS params{&arg.v, nullptr, 1, 0};
    Var result;
    EXCEPINFO error{};
    EXPECT_EQ(DISP_E_EXCEPTION, dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                                                 &params, &result.v, &error, nullptr));
    // Invoke reports just that an exception occurred; the status a direct call would return is
    // carried in scode, and the text in bstrDescription instead of the thread's error object.
    EXPECT_EQ(LNS_E_NOT_FOUND, error.scode);
    EXPECT_EQ("There is no subsystem named \"Nowhere\"", Text(error.bstrDescription));
    // The caller owns the strings in EXCEPINFO. Text has freed the description already, and
    // SysFreeString accepts null for those left unset.
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrHelpFile);
}
