// The chart's registration and its type library: the class id with its in-process server and
// type library, and every member the forms call with its dispatch id, kind and argument count.
#include "Chart2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The values are separate bits, so a property with both a get and a put is kGet | kPut, which is
// 3.
enum Kind
{
    kGet = 1,
    kPut = 2,
    kMethod = 4
};

// One expected member: the interface that declares it, its name, its dispatch id, the ways it can
// be called and its argument count.
struct Member
{
    const IID* iid;
    const wchar_t* name;
    DISPID dispid;
    int kinds;
    short params;  // of the put, the method or a get without put (a get with a put has one fewer)
};

// For indexed properties the count is that of the put, which includes the new value: X is listed
// with 3, so its put takes three arguments and its get two. Late-bound callers depend on these
// ids, so a changed number here means a changed contract with them.
const Member kMembers[] = {
    { &IID_IChart2D, L"BatchUpdate", 6, kGet | kPut, 1 },
    { &IID_IChart2D, L"PlotArea", 8, kGet, 0 },
    { &IID_IChart2D, L"SeriesGroups", 9, kGet, 0 },
    { &IID_IChart2D, L"LabelList", 10, kGet, 0 },
    { &IID_IChartSeriesGroups, L"Item", 3, kGet, 1 },
    { &IID_IChartPlotArea, L"Axes", 9, kGet, 0 },
    { &IID_IChartAxes, L"Item", 3, kGet, 1 },
    { &IID_IChartAxis, L"Title", 1, kGet, 0 },
    { &IID_IChartText, L"Text", 1, kGet | kPut, 1 },
    { &IID_IChartAxis, L"Min", 3, kGet, 0 },
    { &IID_IChartAxis, L"Max", 4, kGet, 0 },
    { &IID_IChartAxis, L"AltMin", 5, kGet, 0 },
    { &IID_IChartAxis, L"AltMax", 6, kGet, 0 },
    { &IID_IChartValue, L"Value", 1, kGet | kPut, 1 },
    { &IID_IChartSeriesGroup, L"Data", 4, kGet, 0 },
    { &IID_IChartSeriesGroup, L"Styles", 5, kGet, 0 },
    { &IID_IChartStyles, L"Item", 5, kGet, 1 },
    { &IID_IChartStyle, L"Line", 1, kGet, 0 },
    { &IID_IChartStyle, L"Symbol", 3, kGet, 0 },
    { &IID_IChartLine, L"Color", 2, kGet | kPut, 1 },
    { &IID_IChartLine, L"Pattern", 1, kGet | kPut, 1 },
    { &IID_IChartSymbol, L"Shape", 1, kGet | kPut, 1 },
    { &IID_IChartSeriesGroup, L"PixelToData", 9, kMethod, 4 },
    { &IID_IChartSeriesGroup, L"DataToPixel", 10, kMethod, 4 },
    { &IID_IChartSeriesGroup, L"PickNearestPoint", 11, kMethod, 6 },
    { &IID_IChartData, L"DataMode", 1, kGet | kPut, 1 },
    { &IID_IChartData, L"SeriesCount", 2, kGet | kPut, 1 },
    { &IID_IChartData, L"MissingValue", 5, kGet | kPut, 1 },
    { &IID_IChartData, L"PointCount", 16, kGet | kPut, 2 },
    { &IID_IChartData, L"X", 19, kGet | kPut, 3 },
    { &IID_IChartData, L"Y", 20, kGet | kPut, 3 },
    { &IID_IChartLabelList, L"Count", 1, kGet, 0 },
    { &IID_IChartLabelList, L"Add", 3, kMethod, 0 },
    { &IID_IChartLabelList, L"Item", 5, kGet, 1 },
    { &IID_IChartLabelList, L"RemoveAll", 6, kMethod, 0 },
    { &IID_IChartLabel, L"Name", 7, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Text", 3, kGet, 0 },
    { &IID_IChartLabel, L"Fill", 2, kGet, 0 },
    { &IID_IChartFill, L"FillColor", 1, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Border", 1, kGet, 0 },
    { &IID_IChartBorder, L"Type", 2, kGet | kPut, 1 },
    { &IID_IChartLabel, L"AttachMode", 11, kGet | kPut, 1 },
    { &IID_IChartLabel, L"AnchorPoint", 6, kGet, 0 },
    { &IID_IChartAnchorPoint, L"Series", 1, kGet | kPut, 1 },
    { &IID_IChartAnchorPoint, L"Point", 2, kGet | kPut, 1 },
    { &IID_IChartAnchorPoint, L"Group", 3, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Position", 12, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Offset", 13, kGet | kPut, 1 },
    { &IID_IChartLabel, L"LeaderLine", 9, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Shown", 8, kGet | kPut, 1 },
    { &IID_IChartLabel, L"Bounds", 16, kGet, 0 },
    { &IID_IChartBounds, L"Left", 1, kGet, 0 },
    { &IID_IChartBounds, L"Top", 2, kGet, 0 },
    { &IID_IChartBounds, L"Width", 3, kGet, 0 },
    { &IID_IChartBounds, L"Height", 4, kGet, 0 },
    { &IID_IChartCoord, L"Value", 1, kGet, 0 },
};

// Reads the default value of a key under HKEY_CLASSES_ROOT. A missing key, or a value that does
// not fit the buffer, gives an empty string, so the caller's comparison fails with a readable
// message instead of stopping the test.
std::string RegistryText(const std::string& key)
{
    char value[MAX_PATH] = "";
    LONG size = sizeof value;
    return RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) == ERROR_SUCCESS ? value : "";
}

TEST(ChartTypeLibraryTest, ControlIsRegisteredWithItsTypeLibrary)
{
    const std::string key = "CLSID\\{92D71E93-25A8-11CF-A640-9986B64D9618}";
    EXPECT_NE(RegistryText(key + "\\InprocServer32").find("Chart2D.dll"), std::string::npos);
    EXPECT_EQ(RegistryText(key + "\\TypeLib"), "{4F2C8A01-7B3D-4E55-9A61-C0D1E2F30400}");
    HKEY control = nullptr;
    // The Control subkey marks the class as an ActiveX control. Only its presence matters, so it
    // is opened and not read.
    EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, (key + "\\Control").c_str(), &control), ERROR_SUCCESS);
    // The handle stays null when the key could not be opened, and then there is nothing to close.
    if (control)
        RegCloseKey(control);
    ITypeLib* library = nullptr;
    // The library is found by id and version 1.0 through the registry, not by a path, so success
    // also shows that its registration leads to a loadable file.
    ASSERT_EQ(LoadRegTypeLib(LIBID_Chart2DLib, 1, 0, 0, &library), S_OK);
    library->Release();
}

TEST(ChartTypeLibraryTest, MembersHaveTheirDispatchIdsKindsAndArguments)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_Chart2DLib, 1, 0, 0, &library), S_OK);
    for (const Member& m : kMembers) {
        ITypeInfo* info = nullptr;
        // Without the type information the rest of the loop would use a null pointer, so this
        // check ends the test.
        ASSERT_EQ(library->GetTypeInfoOfGuid(*m.iid, &info), S_OK) << m.dispid;
        MEMBERID id = 0;
        // GetIDsOfNames takes non-const strings but does not write to them, so the cast is
        // harmless.
        LPOLESTR name = const_cast<LPOLESTR>(m.name);
        ASSERT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK);
        EXPECT_EQ(id, m.dispid) << m.dispid;
        TYPEATTR* attr = nullptr;
        info->GetTypeAttr(&attr);
        // A property's get and put are two function descriptions sharing one member id. The loop
        // therefore goes through all functions and gathers the kinds it meets instead of stopping
        // at the first match.
        int kinds = 0;
        for (UINT i = 0; i < attr->cFuncs; ++i) {
            FUNCDESC* f = nullptr;
            info->GetFuncDesc(i, &f);
            if (f->memid == id) {
                // Whatever is neither a get nor a plain put counts as a method, so a put by
                // reference would show up as an unexpected kind.
                const int kind = f->invkind == INVOKE_PROPERTYGET ? kGet : f->invkind == INVOKE_PROPERTYPUT ? kPut : kMethod;
                kinds |= kind;
                // Arguments besides the returned value.
                const short params = short(f->cParams - (kind == kPut ? 0 : f->cParams > 0 && (f->lprgelemdescParam[f->cParams - 1].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) ? 1 : 0));
                // For X, listed with 3, a get described with two indexes and a return value has
                // three parameters, less one is 2, and 3 - 1 is expected; its put has three and 3
                // is expected.
                const short expected = short(kind == kGet && (m.kinds & kPut) ? m.params - 1 : m.params);
                EXPECT_EQ(params, expected) << m.dispid << " kind " << kind;
            }
            // Descriptions belong to the type information and go back to the object that gave
            // them, whether they matched or not.
            info->ReleaseFuncDesc(f);
        }
        info->ReleaseTypeAttr(attr);
        // Comparing the whole set catches a missing accessor as well as an additional one, such as
        // a put on a property meant to be read-only.
        EXPECT_EQ(kinds, m.kinds) << m.dispid;
        info->Release();
    }
    // The events: the default source interface.
    ITypeInfo* events = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(DIID__DChart2DEvents, &events), S_OK);
    // The mouse events carry the negative stock ids that the dialogs' event sink maps name;
    // PaintEvent has an id of the control's own.
    const struct
    {
        const wchar_t* name;
        DISPID dispid;
    } kEvents[] = { { L"PaintEvent", 6 }, { L"MouseDown", -605 }, { L"MouseMove", -606 }, { L"MouseUp", -607 } };
    for (const auto& e : kEvents) {
        MEMBERID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(e.name);
        ASSERT_EQ(events->GetIDsOfNames(&name, 1, &id), S_OK);
        EXPECT_EQ(id, e.dispid);
    }
    events->Release();
    library->Release();
}

} // namespace
