// COmbrelPluginDoc: the room-controller document and automation object. It opens the app device named
// by LNS, maps its configuration properties to the views' values and writes them back in one
// transaction.
#pragma once

#include "CPlugInDoc.h"
#include "LcaPointers.h"
#include "MainFrame_rc.h"
#include "PlugInAction.h"

class CHeatCoolGraph;


// The plug-in action of the room controller and its device files.
extern const PlugInAction g_DeviceAction;

class COmbrelPluginDoc : public CPlugInDoc
{
    DECLARE_DYNCREATE(COmbrelPluginDoc)
public:
    COmbrelPluginDoc();
    ~COmbrelPluginDoc() override;

    BOOL OnNewDocument() override;

    void ConfigureSubsystem(LPCSTR lpszPath);
    void ConfigureAppDevice(LPCSTR lpszPath);
    LcaAppDevicePtr GetAppDevice() const;

    // Device to views, and views to device in one transaction.
    void GetInitialValues();
    void OnApplyChanges();

    // Raw values: one-dimensional byte arrays of big-endian words.
    static BOOL ReadSafeArrayBytes(const VARIANT& raw, BYTE* pBuffer, int nSize);
    static double RawToValue001(const VARIANT& raw);
    static double RawToValue01(const VARIANT& raw);
    static double RawToValue0005(const VARIANT& raw);
    static double BytesToValue001(const BYTE* pBytes);
    static void ValueToRaw001(double dValue, _variant_t& raw);
    static void ValueToRaw01(double dValue, _variant_t& raw);
    static void ValueToRaw0005(double dValue, _variant_t& raw);
    static void ValueToRawSwitch(double dValue, BOOL bState, _variant_t& raw);
    static void PackSetpoints(const CHeatCoolGraph& view, _variant_t& raw);
    static void MakeWordSafeArray(long lUnits, _variant_t& raw);
    static void MakeByteSafeArray(const BYTE* pBytes, int nCount, _variant_t& raw);

    LcaAppDevicePtr m_AppDevice;
    LcaFunctionalBlockPtr m_FunctionalBlock;

    // Property slots, in the order of the room controller's property table.
    LcaConfigPropertyPtr m_cpScpt49;
    LcaConfigPropertyPtr m_cpSetpoints;
    LcaConfigPropertyPtr m_cpScpt17;
    LcaConfigPropertyPtr m_cpSendOnDeltaTemp;
    LcaConfigPropertyPtr m_cpSendOnDeltaPercent;
    LcaConfigPropertyPtr m_cpVentStDelay;
    LcaConfigPropertyPtr m_cpVentSwPoint0;
    LcaConfigPropertyPtr m_cpVentSwPoint1;
    LcaConfigPropertyPtr m_cpVentSwPoint2;
    LcaConfigPropertyPtr m_cpTandrel;
    LcaConfigPropertyPtr m_cpApplCase;
    LcaConfigPropertyPtr m_cpXshFrost;
    LcaConfigPropertyPtr m_cpYminComfort;
    LcaConfigPropertyPtr m_cpXsRange;
    LcaConfigPropertyPtr m_cpXph;
    LcaConfigPropertyPtr m_cpTnh;
    LcaConfigPropertyPtr m_cpXpc;
    LcaConfigPropertyPtr m_cpTnc;
    LcaConfigPropertyPtr m_cpTaFP;
    LcaConfigPropertyPtr m_cpTaF1;
    LcaConfigPropertyPtr m_cpTadXs;
    LcaConfigPropertyPtr m_cpYfh;
    LcaConfigPropertyPtr m_cpYfc;
    LcaConfigPropertyPtr m_cpXsdReheat;
    LcaConfigPropertyPtr m_cpHCDelay;

    // Set when the device's program ID is the room controller's (the extended property layout).
    bool m_bExtendedDevice = false;

protected:
    void SendCommand(long lCommand, short nObjectType, LPCSTR lpszObjectPath) override;
    DECLARE_MESSAGE_MAP()

private:
    // The value in whole units of the resolution: an exact multiple (as read) gives that multiple,
    // anything between multiples is truncated toward zero.
    static long ValueToUnits(double dValue, double dResolution);
    static double RawToValue(const VARIANT& raw, double dResolution);
    static void ValueToRaw(double dValue, double dResolution, _variant_t& raw);
    // The first byte of a switch pair in percent.
    static double RawSwitchToValue(const VARIANT& raw);

    // Reads a property's raw value, and writes one.
    static _variant_t ReadRaw(const LcaConfigPropertyPtr& cp);
    static void WriteRaw(const LcaConfigPropertyPtr& cp, const _variant_t& raw);
    static void WriteValue(const LcaConfigPropertyPtr& cp, double dValue, void (*pfnToRaw)(double, _variant_t&));
    // A switch pair with state 1.
    static void WriteSwitch(const LcaConfigPropertyPtr& cp, double dValue);
    // The 25 property slots in table order, and the properties of a device's layout read into
    // such a row (null where the layout has no index).
    static const int kSlotCount = 25;
    using PropertyRow = LcaConfigPropertyPtr[kSlotCount];
    void GetSlots(LcaConfigPropertyPtr* (&slots)[kSlotCount]);
    static void ReadPropertySlots(const LcaConfigPropertiesPtr& properties, bool bExtended, PropertyRow& row);
    // Releases the device, its block and every slot, newest first.
    void ClearDevice();
    // The application case's two bytes as the device holds them (zeros when they cannot be read).
    void ReadApplCase(BYTE bytes[2]);
    void FillView(CView* pView, const BYTE applCase[2]);
    void WriteView(CView* pView, BYTE applCase[2]);
};
