// COmbrelPluginDoc: commands from LNS and opening the configured app device.
#include "COmbrelPluginDoc.h"

#include "CAppStrings.h"
#include "COmbrelPlugInApp.h"
#include "CStringTokenizer.h"
#include "DeviceProgramIds.h"
#include "InstallPlugIn.h"
#include "LogMessage.h"
#include "TextFormat.h"

#include "afx/AfxComError.h"
#include "afx/CWnd.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

const long kCommandConfigure = 13;
const long kCommandRegister = 50;
const short kObjectSubsystem = 5;
const short kObjectAppDevice = 7;
const long kRoomControllerBlock = 2;

const char kPlugInName[] = "Ombrel";

} // namespace

// ConfigureAppDevice compares a device's program ID with the one in this table to choose the
// property layout, so changing it here changes which devices count as extended.
const PlugInAction g_DeviceAction = {
    13, 7, "Ombrel1", "Configures - Ombrel1", 1, 3, OMBREL1_PROGRAM_ID, "Ombrel1", "",
    "Tallix\\Ombrel", "Ombrel1", 175,
};

IMPLEMENT_DYNCREATE(COmbrelPluginDoc, CPlugInDoc)

BEGIN_MESSAGE_MAP(COmbrelPluginDoc, CPlugInDoc)
    ON_COMMAND(ID_APPLY_CHANGES, OnApplyChanges)
END_MESSAGE_MAP()

COmbrelPluginDoc::COmbrelPluginDoc() = default;

// The interface pointers go in the reverse order of their declaration, before the base closes the
// network objects.
COmbrelPluginDoc::~COmbrelPluginDoc() = default;

BOOL COmbrelPluginDoc::OnNewDocument()
{
    return CPlugInDoc::OnNewDocument();
}

// Entry point for commands. Configure is passed on by object type, and register installs the
// plug-in's action; a command or object type not listed here is ignored without an error.
void COmbrelPluginDoc::SendCommand(long lCommand, short nObjectType, LPCSTR lpszObjectPath)
{
    // Tested first, because both opening a device and registering work through m_LcaSystem.
    if (!IsNetworkOpen()) {
        CLogMessage log;
        LogMessage(log, "Received a Sendcommand but the network is not open");
        ThrowNetworkNotOpen();
    }
    if (lCommand == kCommandConfigure) {
        if (nObjectType == kObjectSubsystem)
            ConfigureSubsystem(lpszObjectPath);
        else if (nObjectType == kObjectAppDevice)
            ConfigureAppDevice(lpszObjectPath);
    } else if (lCommand == kCommandRegister) {
        if (!InstallPlugIn(m_LcaSystem, kPlugInName, theApp.m_strProgId, &g_DeviceAction))
            ThrowPlugInError(nullptr);
    }
}

void COmbrelPluginDoc::ConfigureSubsystem(LPCSTR lpszPath)
{
    CLogMessage log;
    LogMessage(log, "Received a Configure/Subsystem Command: %s", lpszPath);
}

void COmbrelPluginDoc::ConfigureAppDevice(LPCSTR lpszPath)
{
    CLogMessage log;
    LogMessage(log, "Received a Configure/AppDevice Command %s", lpszPath);

    // The path has to yield four parts in this order: network, system, subsystem, device. If one
    // is missing, the call ends here, before the open device is touched.
    CStringTokenizer tokenizer(lpszPath, "//");
    CString strNetwork, strSystem, strSubsystem, strDevice;
    if (!tokenizer.Next(strNetwork) || !tokenizer.Next(strSystem) || !tokenizer.Next(strSubsystem) ||
        !tokenizer.Next(strDevice))
        ThrowInvalidPath();
    ParseObjectPath(strNetwork);
    ParseObjectPath(strSystem);
    ParseObjectPath(strSubsystem);
    ParseObjectPath(strDevice);

    // The device is read whole before it replaces the open one: a failure part-way leaves the
    // previous device, its slots and the title as they were, matching what the views show.
    bool bReplaced = false;
    try {
        _bstr_t bstrSystemName;
        ComCall(m_LcaSystem, &LcaSystem::get_Name, bstrSystemName.GetAddress());
        // Devices are looked up in the open system alone, so a path that names another network or
        // system is refused instead of being matched to a device of the same name here.
        if (strNetwork != m_strNetworkName || strSystem != static_cast<const char*>(bstrSystemName))
            ThrowInvalidPath();

        LcaSubsystemPtr subsystem;
        ComCall(m_LcaSubsystems, &LcaSubsystems::get_Item, _variant_t(strSubsystem.GetString()), &subsystem);
        LcaAppDevicesPtr devices;
        ComCall(subsystem, &LcaSubsystem::get_AppDevices, &devices);
        LcaAppDevicePtr device;
        ComCall(devices, &LcaAppDevices::get_Item, _variant_t(strDevice.GetString()), &device);

        _bstr_t bstrProgramId;
        ComCall(device, &LcaAppDevice::get_ProgramId, bstrProgramId.GetAddress());
        const char* pszProgramId = bstrProgramId;
        // The program ID decides the layout, and with it how ReadPropertySlots maps slots to
        // property indices.
        const bool bExtended = CString(pszProgramId) == g_DeviceAction.programId;

        _bstr_t bstrDeviceName;
        ComCall(device, &LcaAppDevice::get_Name, bstrDeviceName.GetAddress());

        LcaInterfacePtr deviceInterface;
        ComCall(device, &LcaAppDevice::get_Interface, &deviceInterface);
        LcaFunctionalBlocksPtr blocks;
        ComCall(deviceInterface, &LcaInterface::get_FunctionalBlocks, &blocks);
        LcaFunctionalBlockPtr block;
        ComCall(blocks, &LcaFunctionalBlocks::get_Item, _variant_t(kRoomControllerBlock), &block);

        LcaConfigPropertiesPtr properties;
        ComCall(block, &LcaFunctionalBlock::get_ConfigProperties, &properties);
        long lCount = 0;
        ComCall(properties, &LcaConfigProperties::get_Count, &lCount);
        LogMessage(log, "Num configuration properties %d\n", int(lCount));
        // The row holds its own references. If reading stops at a later property, the row releases
        // what it has and the members stay unchanged.
        PropertyRow row;
        ReadPropertySlots(properties, bExtended, row);

        // Set before the first member changes, so that the handler below knows the previous device
        // can no longer be kept.
        bReplaced = true;
        m_AppDevice = device;
        m_bExtendedDevice = bExtended;
        m_FunctionalBlock = block;
        // Has to be in place before GetInitialValues, because FillView uses it to decide whether
        // slots 3, 4 and 24 may be read.
        LcaConfigPropertyPtr* slots[kSlotCount];
        GetSlots(slots);
        for (int i = 0; i < kSlotCount; ++i)
            *slots[i] = row[i];
        // Reads the values from the device again through the new slots, so it can still fail with
        // a COM error after the replacement.
        GetInitialValues();
        if (CWnd* pMainWnd = GetMainWindow())
            pMainWnd->SetWindowText(FormatStrings(g_AppStrings.m_strFrameTitle, strSubsystem,
                                                  static_cast<const char*>(bstrDeviceName)));
    } catch (const _com_error& e) {
        // Views filled part-way hold values of two devices: no device is left to apply them to.
        if (bReplaced)
            ClearDevice();
        LogMessage(log, "COmbrelPluginDoc::ConfigureAppDevice --> COM Error %S, Path %s",
                   static_cast<const wchar_t*>(e.Description()), lpszPath);
        ::MessageBoxA(nullptr, g_AppStrings.m_strErrFormatFiles, "Plug-In", MB_OK | MB_ICONERROR);
        // Whatever the COM error was, the caller gets an invalid-path error, after the log entry
        // and the message box.
        ThrowInvalidPath();
    }
}

// Gives the addresses of the slot members, so that loops can assign or release them by number. The
// order is part of the device mapping: ReadPropertySlots derives the property index from the
// position, and the dead-zone time has to stay last.
void COmbrelPluginDoc::GetSlots(LcaConfigPropertyPtr* (&slots)[kSlotCount])
{
    // COM smart pointers overload operator& to hand out the inner interface pointer for out
    // arguments. std::addressof gives the address of the smart pointer itself and leaves its
    // content alone.
    LcaConfigPropertyPtr* const table[kSlotCount] = {
        std::addressof(m_cpScpt49), std::addressof(m_cpSetpoints), std::addressof(m_cpScpt17),
        std::addressof(m_cpSendOnDeltaTemp), std::addressof(m_cpSendOnDeltaPercent), std::addressof(m_cpVentStDelay),
        std::addressof(m_cpVentSwPoint0), std::addressof(m_cpVentSwPoint1), std::addressof(m_cpVentSwPoint2),
        std::addressof(m_cpTandrel), std::addressof(m_cpApplCase), std::addressof(m_cpXshFrost),
        std::addressof(m_cpYminComfort), std::addressof(m_cpXsRange), std::addressof(m_cpXph),
        std::addressof(m_cpTnh), std::addressof(m_cpXpc), std::addressof(m_cpTnc), std::addressof(m_cpTaFP),
        std::addressof(m_cpTaF1), std::addressof(m_cpTadXs), std::addressof(m_cpYfh), std::addressof(m_cpYfc),
        std::addressof(m_cpXsdReheat), std::addressof(m_cpHCDelay),
    };
    std::copy(std::begin(table), std::end(table), std::begin(slots));
}

void COmbrelPluginDoc::ReadPropertySlots(const LcaConfigPropertiesPtr& properties, bool bExtended, PropertyRow& row)
{
    // The other kind has neither the two send-on-delta properties (slots 3 and 4) nor the
    // dead-zone time (slot 24): its indices run on without them.
    long lIndex = 1;
    // An extended device gives slot i the index i + 1, so slot 24 is property 25. On the other
    // kind slots 0 to 2 are properties 1 to 3, slot 5 is property 4 and slot 23 is property 22.
    for (int i = 0; i < kSlotCount; ++i) {
        row[i] = nullptr;
        const bool bExtendedOnly = i == 3 || i == 4 || i == kSlotCount - 1;
        // The slot stays null and the index does not advance. Code that uses these three slots has
        // to test m_bExtendedDevice first.
        if (bExtendedOnly && !bExtended)
            continue;
        // The index is counted up just for slots that are really read, which closes the gaps of
        // the shorter layout.
        ComCall(properties, &LcaConfigProperties::get_Item, _variant_t(lIndex++), &row[i]);
    }
}

void COmbrelPluginDoc::ClearDevice()
{
    LcaConfigPropertyPtr* slots[kSlotCount];
    GetSlots(slots);
    // Properties go before the block and the block before the device, so that no child object is
    // held longer than its parent.
    for (int i = kSlotCount - 1; i >= 0; --i)
        *slots[i] = nullptr;
    m_FunctionalBlock = nullptr;
    m_AppDevice = nullptr;
    m_bExtendedDevice = false;
}

LcaAppDevicePtr COmbrelPluginDoc::GetAppDevice() const
{
    // Returned as a smart pointer by value, so the caller holds its own reference even if the
    // document opens another device.
    return m_AppDevice;
}
