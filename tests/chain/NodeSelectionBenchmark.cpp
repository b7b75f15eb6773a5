// Benchmark (not a test): the node-selection dialog opened on a subsystem of 2,000 devices of
// which 1,000 are of the launching device's kind, and that subsystem expanded, with the object
// server's call counts; the floor is the bare walk that tells the matching devices apart (count and
// program ID of every device), measured in the same run.
// Usage: node_selection_benchmark.exe [devices]
#include "CNodeSelectionDlg.h"
#include "ChainTestSupport.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Description(int devices)
{
    std::string list;
    for (int i = 0; i < devices; ++i)
        list += std::string(i ? "," : "") + "{\"name\": \"D" + std::to_string(i) + "\", \"interface\": \"" +
                (i % 2 ? "PELL8" : "Ombrel1") + "\"}";
    return "{\"network\": \"Chain\", \"subsystems\": [{\"name\": \"Big\", \"devices\": [" + list + "]}]}";
}

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

struct Run
{
    double start = 0, opened = 0, expanded = 0;
    long openCalls = 0, expandCalls = 0, children = 0;
};
Run g_run;

// Runs once the dialog's loop runs: expands the subsystem, then cancels the dialog.
void CALLBACK ExpandAndClose(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_run.opened = Now() - g_run.start;
    g_run.openCalls = chaintest::TotalCalls();
    HWND hDlg = FindWindowA(nullptr, "Node Selection");
    HWND hTree = GetDlgItem(hDlg, 1009);
    HTREEITEM hBig = HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    chaintest::ResetCallCounts();
    const double start = Now();
    SendMessageA(hTree, TVM_EXPAND, TVE_EXPAND, LPARAM(hBig));
    g_run.expanded = Now() - start;
    g_run.expandCalls = chaintest::TotalCalls();
    for (HTREEITEM h = HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(hBig))); h;
         h = HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(h))))
        ++g_run.children;
    PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

int main(int argc, char** argv)
{
    const int devices = argc > 1 ? std::atoi(argv[1]) : 2000;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    chaintest::ChainNetwork net(Description(devices));

    // Floor: the count and every device's program ID, as bare object-server calls.
    LcaSubsystemPtr big;
    LcaAppDevicesPtr all;
    ComCall(net.m_subsystems, &LcaSubsystems::get_Item, _variant_t("Big"), &big);
    chaintest::ResetCallCounts();
    double start = Now();
    ComCall(big, &LcaSubsystem::get_AppDevices, &all);
    long count = 0;
    ComCall(all, &LcaAppDevices::get_Count, &count);
    long matching = 0;
    for (long i = 1; i <= count; ++i) {
        LcaAppDevicePtr device;
        ComCall(all, &LcaAppDevices::get_Item, _variant_t(i), &device);
        _bstr_t programId;
        ComCall(device, &LcaAppDevice::get_ProgramId, programId.GetAddress());
        matching += wcscmp(programId, L"9F0A3C1200010401") == 0 ? 1 : 0;
    }
    const double floor = Now() - start;
    const long floorCalls = chaintest::TotalCalls();

    std::unique_ptr<CLnsNodeTree> tree = net.NewTree("D0");
    CNodeSelectionDlg dialog(nullptr);
    dialog.m_pNodeTree = tree.get();
    chaintest::ResetCallCounts();
    SetTimer(nullptr, 0, 0, ExpandAndClose);
    g_run.start = Now();
    dialog.DoModal();

    std::printf("subsystem of %ld devices, %ld of the launching device's kind\n", count, matching);
    std::printf("floor (count + every program ID): %.3f s, %ld calls\n", floor, floorCalls);
    std::printf("dialog open (top level filled, loop running): %.3f s, %ld calls\n", g_run.opened, g_run.openCalls);
    std::printf("subsystem expanded (%ld nodes inserted): %.3f s, %ld calls\n", g_run.children, g_run.expanded, g_run.expandCalls);
    std::printf("%s", chaintest::CallCounts().c_str());
    std::printf("open + expand: %.3f s, %.1f x the floor\n", g_run.opened + g_run.expanded,
                floor > 0 ? (g_run.opened + g_run.expanded) / floor : 0.0);
    return 0;
}
