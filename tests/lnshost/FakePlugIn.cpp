// A small out-of-process automation server that lnshost drives in the tests: it records the calls it
// gets, raises dispatch exceptions and shows message boxes on cue, and has a main window with a menu.
//   NetworkName "Broken"   raises 20001 "Could not open"
//   SendCommand 99         raises 20000 "Invalid Path passes"
//   SendCommand 77         shows "Something failed" ("Plug-In"), then raises 20000 "Empty Description"
//   SendCommand 66         shows the dialog "Settings" (a text, an edit field, OK), no message box;
//                          its OK closes it
//   SendCommand 55         the user takes control: the release no longer ends the program, it
//                          names the main window "Released"
//   menu 32816             shows "Applied" ("Plug-In")
//   Name                   read-only: writing raises 20006
//   Log                    the calls so far, "member=value" joined by ";"
// Its command line (the LocalServer32 key's, then COM's "-Embedding"):
//   --class {CLSID}        the class it serves, CLSID_FakePlugIn when not given
//   --started FILE         made as it starts, so that a test sees whether it was started
#include "FakePlugInIds.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The ids run from 1 to 7, clear of DISPID_VALUE (0) and DISPID_UNKNOWN (-1). A new member needs
// an id here, a row in kMembers for GetIDsOfNames and its own handling in Invoke.
enum Member : DISPID { kNetworkInterfaceName = 1, kRemote, kNetworkName, kVisible, kSendCommand, kName, kLog };
const struct { const wchar_t* name; DISPID id; } kMembers[] = {
    {L"NetworkInterfaceName", kNetworkInterfaceName}, {L"Remote", kRemote}, {L"NetworkName", kNetworkName},
    {L"Visible", kVisible}, {L"SendCommand", kSendCommand}, {L"Name", kName}, {L"Log", kLog}};

// Set by WinMain before the class is registered, so a call from a client finds the window there.
HWND g_frame = nullptr;
// Becomes true when the last reference goes. WinMain turns it into the exit code: 0 after a
// release, 1 when the message loop ended without one.
bool g_released = false;
// Set by SendCommand 55 and read in CFakePlugIn::Release, where it decides whether the program
// ends.
bool g_userControl = false;

// Turns an argument of whatever type into text for the log and for comparison. VARIANT_ALPHABOOL
// makes a true boolean "True" instead of "-1", which the Visible branch of Invoke relies on. A
// value that cannot be converted gives an empty string.
std::string Narrow(const VARIANT* v)
{
    VARIANT text;
    VariantInit(&text);
    std::string result;
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(v), VARIANT_ALPHABOOL, VT_BSTR))) {
        char buffer[1024] = {};
        WideCharToMultiByte(CP_ACP, 0, V_BSTR(&text), -1, buffer, sizeof buffer - 1, nullptr, nullptr);
        result = buffer;
    }
    // Frees the converted string. After a failed conversion the variant is still empty and
    // clearing it does nothing.
    VariantClear(&text);
    return result;
}

// Fills in the exception for the client, which then owns the two strings. The structure is zeroed
// first because wCode and scode exclude each other and the deferred fill-in pointer must be null.
HRESULT Raise(EXCEPINFO* error, WORD code, const wchar_t* description)
{
    if (error) {
        ZeroMemory(error, sizeof *error);
        error->wCode = code;
        error->bstrDescription = SysAllocString(description);
        error->bstrSource = SysAllocString(L"FakePlugIn");
    }
    return DISP_E_EXCEPTION;
}

// The dialog is modeless, so it is closed by DestroyWindow; EndDialog is for modal ones.
INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

// A modeless dialog of the plug-in's own: a text, an edit field and OK.
void ShowSettings()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // "#32770" is the system's dialog class. The window is made without a template, so its
    // procedure and its controls have to be added by hand. The main window owns it.
    HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, "#32770", "Settings", WS_POPUP | WS_CAPTION, 40, 40, 300, 140, g_frame,
                                  nullptr, instance, nullptr);
    // Without this the dialog class would have no procedure to ask, and OK would not close the
    // window.
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(SettingsProc));
    CreateWindowA("Static", "Name:", WS_CHILD | WS_VISIBLE, 10, 14, 60, 20, dialog, nullptr, instance, nullptr);
    CreateWindowA("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 80, 10, 190, 24, dialog, nullptr, instance, nullptr);
    // For a child window the menu argument carries the control id, so a click reaches SettingsProc
    // with IDOK in the low word of wParam.
    CreateWindowA("Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 190, 60, 80, 26, dialog,
                  reinterpret_cast<HMENU>(IDOK), instance, nullptr);
    ShowWindow(dialog, SW_SHOW);
}

// The automation object. There is a single static instance, so Release never deletes it: a count
// of zero ends the program or renames its window instead.
class CFakePlugIn : public IDispatch
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IDispatch) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--m_refs == 0) {
            g_released = true;
            // PostQuitMessage only queues the quit, so this call still returns to COM before
            // WinMain's loop ends. Under user control the loop runs on, and the new title is what
            // a test can look for.
            if (g_userControl)
                SetWindowTextA(g_frame, "Released");
            else
                PostQuitMessage(0);
        }
        return static_cast<ULONG>(m_refs);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        // Stops at the first unknown name. Only member names are known, so a request that also
        // names a parameter is refused.
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (const auto& m : kMembers)
                if (lstrcmpiW(m.name, names[i]) == 0)
                    ids[i] = m.id;
            if (ids[i] == DISPID_UNKNOWN)
                return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    // Handles one-argument property writes first, then SendCommand by its three arguments, then
    // reads. What fits none of these is DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* error, UINT*) override
    {
        bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
        const VARIANT* args = params ? params->rgvarg : nullptr;
        UINT count = params ? params->cArgs : 0;
        if (put && count == 1) {
            std::string value = Narrow(&args[0]);
            // Refused before Record, so a write to Name leaves no trace in the log, whereas
            // NetworkName "Broken" is logged and then raises.
            if (id == kName)
                return Raise(error, 20006, L"This property is read only!");
            Record(id == kNetworkInterfaceName ? "NetworkInterfaceName" : id == kRemote ? "Remote" : id == kNetworkName ? "NetworkName" : "Visible", value);
            if (id == kNetworkName && value == "Broken")
                return Raise(error, 20001, L"Could not open");
            if (id == kVisible)
                ShowWindow(g_frame, value == "True" ? SW_SHOW : SW_HIDE);
            return S_OK;
        }
        // Automation passes arguments last first: args[2] is the command and args[0] the path.
        // SendCommand(13, 0, "x") is logged as "SendCommand=13,0,x".
        if (id == kSendCommand && count == 3) {
            std::string command = Narrow(&args[2]);
            Record("SendCommand", command + "," + Narrow(&args[1]) + "," + Narrow(&args[0]));
            if (command == "99")
                return Raise(error, 20000, L"Invalid Path passes");
            if (command == "77") {
                // The box keeps this call from returning until it is closed, so the client gets
                // the exception only after that.
                MessageBoxA(nullptr, "Something failed", "Plug-In", MB_OK | MB_ICONERROR);
                return Raise(error, 20000, L"Empty Description");
            }
            // The dialog is modeless: the call returns S_OK while it is still open.
            if (command == "66")
                ShowSettings();
            if (command == "55")
                g_userControl = true;
            return S_OK;
        }
        // Log is widened character by character, which suits ASCII text. Reading a member other
        // than Log gives "Change Me". The client frees the string.
        if ((flags & DISPATCH_PROPERTYGET) && result) {
            VariantInit(result);
            std::wstring text = id == kLog ? std::wstring(m_log.begin(), m_log.end()) : L"Change Me";
            V_VT(result) = VT_BSTR;
            V_BSTR(result) = SysAllocString(text.c_str());
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    void Record(const std::string& member, const std::string& value)
    {
        // The separator goes between entries only: "NetworkName=Demo", then ";Remote=-5".
        m_log += (m_log.empty() ? "" : ";") + member + "=" + value;
    }

    long m_refs = 0;
    std::string m_log;
};

CFakePlugIn g_object;

// Lives on WinMain's stack, so its reference counts are constants and nothing deletes it.
// CreateInstance hands out g_object, whose own count starts with that reference.
class CFactory : public IClassFactory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override { return g_object.QueryInterface(iid, out); }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kApplyMenuId) {
        MessageBoxA(window, "Applied", "Plug-In", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CLSID served = CLSID_FakePlugIn;
    // The bound guarantees a value after each option looked at. A closing "-Embedding" is
    // therefore never examined, and values that are looked at as options match neither name.
    for (int i = 1; i + 1 < __argc; ++i) {
        std::string option = __argv[i];
        if (option == "--class")
            CLSIDFromString(std::wstring(__argv[i + 1], __argv[i + 1] + std::strlen(__argv[i + 1])).c_str(), &served);
        // The file's existence is the whole signal, so it stays empty and its handle is closed at
        // once.
        HANDLE marker = option == "--started" ? CreateFileA(__argv[i + 1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)
                                              : INVALID_HANDLE_VALUE;
        if (marker != INVALID_HANDLE_VALUE)
            CloseHandle(marker);
    }
    // In a single-threaded apartment COM delivers calls through this thread's message loop.
    // Object, windows and globals are thus used from one thread and need no locks.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.lpszClassName = "FakePlugInFrame";
    RegisterClassA(&frameClass);
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, kApplyMenuId, "Apply &Changes");
    // Created hidden; writing the Visible property shows it.
    g_frame = CreateWindowA("FakePlugInFrame", "Fake plug-in", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, menu, instance, nullptr);
    CFactory factory;
    DWORD cookie = 0;
    // With REGCLS_SINGLEUSE one running program serves one creation request, and the next request
    // starts another. The log and the globals therefore never mix two clients.
    CoRegisterClassObject(served, &factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Must come before the factory goes out of scope, since COM holds a pointer to it until then.
    CoRevokeClassObject(cookie);
    DestroyWindow(g_frame);
    CoUninitialize();
    return g_released ? 0 : 1;
}
