// COmbrelPluginDoc: the device's configuration properties into the views, and back in one transaction.
#include "COmbrelPluginDoc.h"

#include "CConfiguration.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "LogMessage.h"

#include "afx/AfxComError.h"

namespace {

// Bits of the application case's first byte (bit 0 belongs to the device).
const int kBitDigitalInput2 = 7;
const int kBitDewPoint = 6;
const int kBitChangeOver = 5;
const int kBitFanHeating = 4;
const int kBitFanCooling = 3;
const int kBitReverseHeating = 2;
const int kBitReverseCooling = 1;

BOOL IsBitSet(BYTE byte, int nBit)
{
    return (byte >> nBit) & 1;
}

void SetBit(BYTE& byte, int nBit, BOOL bSet)
{
    if (bSet)
        byte = BYTE(byte | (1 << nBit));
    else
        byte = BYTE(byte & ~(1 << nBit));
}

// Application bit i ("Bit 9" + i) is bit 7 - i of the second byte.
int ApplicationBit(int i)
{
    return 7 - i;
}

} // namespace

_variant_t COmbrelPluginDoc::ReadRaw(const LcaConfigPropertyPtr& cp)
{
    _variant_t raw;
    ComCall(cp, &LcaConfigProperty::get_RawValue, raw.GetAddress());
    return raw;
}

void COmbrelPluginDoc::WriteRaw(const LcaConfigPropertyPtr& cp, const _variant_t& raw)
{
    // The cast passes a plain copy of the structure that shares the array; raw remains the owner
    // and frees it.
    ComCall(cp, &LcaConfigProperty::put_RawValue, static_cast<VARIANT>(raw));
}

void COmbrelPluginDoc::WriteValue(const LcaConfigPropertyPtr& cp, double dValue, void (*pfnToRaw)(double, _variant_t&))
{
    _variant_t raw;
    pfnToRaw(dValue, raw);
    WriteRaw(cp, raw);
}

void COmbrelPluginDoc::WriteSwitch(const LcaConfigPropertyPtr& cp, double dValue)
{
    _variant_t raw;
    ValueToRawSwitch(dValue, TRUE, raw);
    WriteRaw(cp, raw);
}

// The zeros cover a value of the wrong type or length. A COM error while reading is not caught
// here and reaches the caller.
void COmbrelPluginDoc::ReadApplCase(BYTE bytes[2])
{
    bytes[0] = bytes[1] = 0;
    if (!ReadSafeArrayBytes(ReadRaw(m_cpApplCase), bytes, 2))
        bytes[0] = bytes[1] = 0;
}

// Loads the views from the device. The application case is read once and handed to each view,
// because its bits are divided between the configuration and fan pages. The views are told to
// update after the last one has been filled; a COM error leaves earlier before that.
void COmbrelPluginDoc::GetInitialValues()
{
    CLogMessage log;
    LogMessage(log, "GetInitialValues Called");
    BYTE applCase[2];
    ReadApplCase(applCase);
    POSITION pos = GetFirstViewPosition();
    while (pos)
        FillView(GetNextView(pos), applCase);
    UpdateAllViews(nullptr, 0, nullptr);
}

void COmbrelPluginDoc::FillView(CView* pView, const BYTE applCase[2])
{
    // The class of the view selects which properties are read. A view of a class not tested here
    // is left as it is. WriteView has the same branches, and a value added to one needs its
    // counterpart in the other.
    if (pView->IsKindOf(RUNTIME_CLASS(CConfiguration))) {
        CConfiguration* p = static_cast<CConfiguration*>(pView);
        p->m_bReverseHeating = IsBitSet(applCase[0], kBitReverseHeating);
        p->m_bChangeOver = IsBitSet(applCase[0], kBitChangeOver);
        p->m_bReverseCooling = IsBitSet(applCase[0], kBitReverseCooling);
        p->m_bDigitalInput2 = IsBitSet(applCase[0], kBitDigitalInput2);
        // With the input off, the dew-point bit is not taken over and the view keeps its earlier
        // setting; WriteView then stores the bit as 0.
        if (p->m_bDigitalInput2)
            p->m_bDewPoint = IsBitSet(applCase[0], kBitDewPoint);
        // The order is reversed: entry 0 comes from mask 0x80 and entry 7 from mask 0x01.
        for (int i = 0; i < 8; ++i)
            p->m_bApplicationBits[i] = IsBitSet(applCase[1], ApplicationBit(i));
        p->m_bExtendedDevice = m_bExtendedDevice;
        // These two slots are null on the other kind of device, so they must not be read there.
        if (m_bExtendedDevice) {
            p->m_dSendOnDeltaPercent = RawToValue0005(ReadRaw(m_cpSendOnDeltaPercent));
            p->m_dSendOnDeltaTemp = RawToValue001(ReadRaw(m_cpSendOnDeltaTemp));
        }
    } else if (pView->IsKindOf(RUNTIME_CLASS(CFanControlSettings))) {
        CFanControlSettings* p = static_cast<CFanControlSettings*>(pView);
        p->m_dStep1 = RawSwitchToValue(ReadRaw(m_cpVentSwPoint0));
        p->m_dStep2 = RawSwitchToValue(ReadRaw(m_cpVentSwPoint1));
        p->m_dStep3 = RawSwitchToValue(ReadRaw(m_cpVentSwPoint2));
        p->m_dSwitchTime = RawToValue01(ReadRaw(m_cpVentStDelay));
        // The fan flags are bits 3 and 4 of the byte that also carries the configuration flags.
        p->m_bCooling = IsBitSet(applCase[0], kBitFanCooling);
        p->m_bHeating = IsBitSet(applCase[0], kBitFanHeating);
    } else if (pView->IsKindOf(RUNTIME_CLASS(CHeatCoolGraph))) {
        CHeatCoolGraph* p = static_cast<CHeatCoolGraph*>(pView);
        p->m_bShowDeadZone = m_bExtendedDevice;
        // One property holds six words. Bytes missing from a short array stay zero, so their set
        // points read as 0. With 0x08, 0x34 at offset 6, the heating comfort value is 2100 * 0.01
        // = 21.0.
        BYTE setpoints[12] = {};
        ReadSafeArrayBytes(ReadRaw(m_cpSetpoints), setpoints, 12);
        p->m_dSPCoolComfort = BytesToValue001(setpoints + 0);
        p->m_dSPCoolStandby = BytesToValue001(setpoints + 2);
        p->m_dSPCoolReduced = BytesToValue001(setpoints + 4);
        p->m_dSPHeatComfort = BytesToValue001(setpoints + 6);
        p->m_dSPHeatStandBy = BytesToValue001(setpoints + 8);
        p->m_dSPHeatReduced = BytesToValue001(setpoints + 10);
        // The frost limit is a property of its own and not part of the packed set points.
        p->m_dSPHeatFrost = RawToValue001(ReadRaw(m_cpXshFrost));
        p->m_dSPMinHeat = RawToValue0005(ReadRaw(m_cpYminComfort));
        p->m_dSPHeatSlope = RawToValue001(ReadRaw(m_cpXph));
        p->m_dSPCoolSlope = RawToValue001(ReadRaw(m_cpXpc));
        p->m_dSPTnHeating = RawToValue01(ReadRaw(m_cpTnh));
        p->m_dSPTnCooling = RawToValue01(ReadRaw(m_cpTnc));
        p->m_dSPHeatOverride = RawToValue0005(ReadRaw(m_cpYfh));
        p->m_dSPCoolOverride = RawToValue0005(ReadRaw(m_cpYfc));
        // The dead-zone slot is filled for extended devices alone; otherwise the view keeps its
        // present value.
        if (m_bExtendedDevice)
            p->m_dSPDeadZone = RawToValue01(ReadRaw(m_cpHCDelay));
    } else if (pView->IsKindOf(RUNTIME_CLASS(COutsideTempInfluence))) {
        COutsideTempInfluence* p = static_cast<COutsideTempInfluence*>(pView);
        p->m_dTaFP = RawToValue001(ReadRaw(m_cpTaFP));
        p->m_dTaF1 = RawToValue001(ReadRaw(m_cpTaF1));
        p->m_dTadXs = RawToValue001(ReadRaw(m_cpTadXs));
    } else if (pView->IsKindOf(RUNTIME_CLASS(CSetpointCorrection))) {
        static_cast<CSetpointCorrection*>(pView)->m_dXsRange = RawToValue001(ReadRaw(m_cpXsRange));
    } else if (pView->IsKindOf(RUNTIME_CLASS(CSwitchDiffNightView))) {
        static_cast<CSwitchDiffNightView*>(pView)->m_dXsd = RawToValue001(ReadRaw(m_cpXsdReheat));
    }
}

// Writes the views' values to the device as one transaction. The views write their own properties
// and collect their flags in applCase, which is written once after the last view. A COM error at
// any step cancels the transaction, if it was started, and is shown to the user.
void COmbrelPluginDoc::OnApplyChanges()
{
    const HCURSOR hPrevious = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    BOOL bStarted = FALSE;
    try {
        BYTE applCase[2];
        // Read from the device first, because bit 0 has no view and has to be carried over.
        ReadApplCase(applCase);
        // Keeps bit 0 and clears the rest, so 0xB5 becomes 0x01. The fan branch of WriteView sets
        // bits but does not clear them, so it depends on this. The second byte keeps the device's
        // value until the configuration view replaces all eight bits.
        applCase[0] &= 0x01;
        ComCall(m_LcaSystem, &LcaSystem::StartTransaction);
        // Set after the start has succeeded, so the handler does not cancel a transaction that was
        // never opened.
        bStarted = TRUE;
        POSITION pos = GetFirstViewPosition();
        while (pos)
            WriteView(GetNextView(pos), applCase);
        _variant_t raw;
        MakeByteSafeArray(applCase, 2, raw);
        // Has to follow the loop, since the byte pair is complete once the configuration and fan
        // views have both added their bits.
        WriteRaw(m_cpApplCase, raw);
        // The flag is still set here, so a commit that fails is cancelled as well.
        ComCall(m_LcaSystem, &LcaSystem::CommitTransaction);
    } catch (const _com_error& e) {
        CLogMessage log;
        if (bStarted) {
            // A failing cancel is just logged. It must not leave this handler, or the original
            // error would not be shown and the cursor would not be restored.
            try {
                short nStatus = 0;
                ComCall(m_LcaSystem, &LcaSystem::CancelTransaction, &nStatus);
            } catch (const _com_error& eCancel) {
                LogMessage(log, "COmbrelPluginDoc::OnApplyChanges(), m_LcaSystem->CancelTransaction() --> %S",
                           static_cast<const wchar_t*>(eCancel.Description()));
            }
        }
        CString strText;
        strText.Format("Com Error: %S", static_cast<const wchar_t*>(e.Description()));
        LogMessage(log, "Error IN COmbrelPluginDoc::OnApplyChanges, %s", strText.GetString());
        ::MessageBoxA(nullptr, strText, "Plug-In", MB_OK | MB_ICONERROR);
    }
    ::SetCursor(hPrevious);
}

void COmbrelPluginDoc::WriteView(CView* pView, BYTE applCase[2])
{
    if (pView->IsKindOf(RUNTIME_CLASS(CConfiguration))) {
        const CConfiguration* p = static_cast<const CConfiguration*>(pView);
        SetBit(applCase[0], kBitDigitalInput2, p->m_bDigitalInput2);
        // The dew-point flag counts just while the digital input is on; otherwise the bit is
        // stored as 0, whatever the view holds.
        SetBit(applCase[0], kBitDewPoint, p->m_bDigitalInput2 && p->m_bDewPoint);
        SetBit(applCase[0], kBitChangeOver, p->m_bChangeOver);
        SetBit(applCase[0], kBitReverseHeating, p->m_bReverseHeating);
        SetBit(applCase[0], kBitReverseCooling, p->m_bReverseCooling);
        for (int i = 0; i < 8; ++i)
            SetBit(applCase[1], ApplicationBit(i), p->m_bApplicationBits[i]);
        // The same test as when reading: without the extended layout there is no property behind
        // these slots.
        if (m_bExtendedDevice) {
            WriteValue(m_cpSendOnDeltaPercent, p->m_dSendOnDeltaPercent, ValueToRaw0005);
            WriteValue(m_cpSendOnDeltaTemp, p->m_dSendOnDeltaTemp, ValueToRaw001);
        }
    } else if (pView->IsKindOf(RUNTIME_CLASS(CFanControlSettings))) {
        const CFanControlSettings* p = static_cast<const CFanControlSettings*>(pView);
        // The three switching points are written with state 1, whatever state the device held
        // before.
        WriteSwitch(m_cpVentSwPoint0, p->m_dStep1);
        WriteSwitch(m_cpVentSwPoint1, p->m_dStep2);
        WriteSwitch(m_cpVentSwPoint2, p->m_dStep3);
        WriteValue(m_cpVentStDelay, p->m_dSwitchTime, ValueToRaw01);
        // Setting without clearing is enough, because OnApplyChanges has zeroed bits 3 and 4 and
        // the configuration branch leaves them alone. The order of the two views therefore does
        // not matter.
        if (p->m_bHeating)
            SetBit(applCase[0], kBitFanHeating, TRUE);
        if (p->m_bCooling)
            SetBit(applCase[0], kBitFanCooling, TRUE);
    } else if (pView->IsKindOf(RUNTIME_CLASS(CHeatCoolGraph))) {
        const CHeatCoolGraph* p = static_cast<const CHeatCoolGraph*>(pView);
        _variant_t raw;
        // The six set points share one property, so they are written together even if a single one
        // was changed.
        PackSetpoints(*p, raw);
        WriteRaw(m_cpSetpoints, raw);
        WriteValue(m_cpXshFrost, p->m_dSPHeatFrost, ValueToRaw001);
        WriteValue(m_cpYminComfort, p->m_dSPMinHeat, ValueToRaw0005);
        WriteValue(m_cpXph, p->m_dSPHeatSlope, ValueToRaw001);
        WriteValue(m_cpTnh, p->m_dSPTnHeating, ValueToRaw01);
        WriteValue(m_cpXpc, p->m_dSPCoolSlope, ValueToRaw001);
        WriteValue(m_cpTnc, p->m_dSPTnCooling, ValueToRaw01);
        WriteValue(m_cpYfh, p->m_dSPHeatOverride, ValueToRaw0005);
        WriteValue(m_cpYfc, p->m_dSPCoolOverride, ValueToRaw0005);
        if (m_bExtendedDevice)
            WriteValue(m_cpHCDelay, p->m_dSPDeadZone, ValueToRaw01);
    } else if (pView->IsKindOf(RUNTIME_CLASS(COutsideTempInfluence))) {
        const COutsideTempInfluence* p = static_cast<const COutsideTempInfluence*>(pView);
        // Digits finer than the resolution are cut on writing: 5.127 is stored as 512 and reads
        // back as 5.12, while the view still holds 5.127.
        WriteValue(m_cpTaFP, p->m_dTaFP, ValueToRaw001);
        WriteValue(m_cpTaF1, p->m_dTaF1, ValueToRaw001);
        WriteValue(m_cpTadXs, p->m_dTadXs, ValueToRaw001);
    } else if (pView->IsKindOf(RUNTIME_CLASS(CSetpointCorrection))) {
        WriteValue(m_cpXsRange, static_cast<const CSetpointCorrection*>(pView)->m_dXsRange, ValueToRaw001);
    } else if (pView->IsKindOf(RUNTIME_CLASS(CSwitchDiffNightView))) {
        WriteValue(m_cpXsdReheat, static_cast<const CSwitchDiffNightView*>(pView)->m_dXsd, ValueToRaw001);
    }
}
