// COmbrelPluginDoc: conversions between raw configuration-property values and engineering units.
#include "COmbrelPluginDoc.h"

#include "CHeatCoolGraph.h"
#include "LogMessage.h"

#include <cmath>
#include <cstring>

namespace {

const double kRes001 = 0.01;
const double kRes01 = 0.1;
const double kRes0005 = 0.005;
const double kResSwitch = 0.5;

// Largest magnitude converted; beyond it only the low bits would be written anyway.
const double kMaxUnits = 1e9;
// How close to a whole number of units a value counts as a multiple: far below one unit, far above
// the rounding error of a double at 16-bit magnitudes.
const double kMultipleTolerance = 1e-6;

// Big-endian 16-bit words.
unsigned LoadWord(const BYTE* pBytes)
{
    // The high byte comes first: 0x08, 0x34 gives 8 * 256 + 52 = 2100, which is 21.00 at a
    // resolution of 0.01.
    return (unsigned(pBytes[0]) << 8) | pBytes[1];
}

void StoreWord(long lUnits, BYTE* pBytes)
{
    // Just the low 16 bits are stored; higher bits of the count are dropped.
    pBytes[0] = BYTE((lUnits >> 8) & 0xFF);
    pBytes[1] = BYTE(lUnits & 0xFF);
}

} // namespace

// Copies a byte array into the buffer. An array longer than the buffer is refused, not cut. A
// shorter one succeeds and leaves the rest of the buffer as it was, so callers fill the buffer
// with zeros beforehand.
BOOL COmbrelPluginDoc::ReadSafeArrayBytes(const VARIANT& raw, BYTE* pBuffer, int nSize)
{
    if (V_VT(&raw) != (VT_ARRAY | VT_UI1) || !V_ARRAY(&raw))
        return FALSE;
    SAFEARRAY* psa = V_ARRAY(&raw);
    LONG lLower = 0;
    LONG lUpper = -1;
    if (FAILED(::SafeArrayGetLBound(psa, 1, &lLower)) || FAILED(::SafeArrayGetUBound(psa, 1, &lUpper)))
        return FALSE;
    // Both bounds are inclusive, so an empty array with bounds 0 and -1 counts 0. The 64-bit
    // arithmetic keeps extreme bounds from overflowing.
    const LONGLONG nCount = LONGLONG(lUpper) - LONGLONG(lLower) + 1;
    if (nCount > nSize)
        return FALSE;
    void* pData = nullptr;
    if (FAILED(::SafeArrayAccessData(psa, &pData))) {
        CLogMessage log;
        LogMessage(log, "Could not access the SafeArray data");
        return FALSE;
    }
    if (nCount > 0)
        std::memcpy(pBuffer, pData, static_cast<size_t>(nCount));
    ::SafeArrayUnaccessData(psa);
    return TRUE;
}

double COmbrelPluginDoc::RawToValue(const VARIANT& raw, double dResolution)
{
    // The zeros stand in for bytes that could not be read, so an unreadable value comes out as 0.
    BYTE bytes[2] = {0, 0};
    ReadSafeArrayBytes(raw, bytes, 2);
    return double(LoadWord(bytes)) * dResolution;
}

double COmbrelPluginDoc::RawToValue001(const VARIANT& raw)
{
    return RawToValue(raw, kRes001);
}

double COmbrelPluginDoc::RawToValue01(const VARIANT& raw)
{
    return RawToValue(raw, kRes01);
}

double COmbrelPluginDoc::RawToValue0005(const VARIANT& raw)
{
    return RawToValue(raw, kRes0005);
}

double COmbrelPluginDoc::RawSwitchToValue(const VARIANT& raw)
{
    BYTE bytes[2] = {0, 0};
    ReadSafeArrayBytes(raw, bytes, 2);
    // Just the first byte holds the value, in steps of half a percent: 100 means 50 %. The state
    // in the second byte is not used.
    return double(bytes[0]) * kResSwitch;
}

double COmbrelPluginDoc::BytesToValue001(const BYTE* pBytes)
{
    return double(LoadWord(pBytes)) * kRes001;
}

long COmbrelPluginDoc::ValueToUnits(double dValue, double dResolution)
{
    // NaN would pass the limit test below, and converting it to long is undefined.
    if (!std::isfinite(dValue))
        return 0;
    const double dUnits = std::fabs(dValue) / dResolution;
    // The limit fits a 32-bit long, so the conversion below cannot overflow.
    if (dUnits > kMaxUnits)
        return dValue < 0 ? -long(kMaxUnits) : long(kMaxUnits);
    // A multiple of the resolution (as read, or as a decimal text gives it) lies within a few
    // rounding errors of its whole number of units; anything else is cut to the units below.
    const double dNearest = std::round(dUnits);
    // 0.29 / 0.01 can come out just below 29; the tolerance makes it 29 where plain truncation
    // would give 28. 21.057 is 2105.7 units and becomes 2105. Working on the magnitude cuts
    // negative values toward zero as well.
    const long n = long(std::fabs(dUnits - dNearest) < kMultipleTolerance ? dNearest : std::floor(dUnits));
    return dValue < 0 ? -n : n;
}

void COmbrelPluginDoc::ValueToRaw(double dValue, double dResolution, _variant_t& raw)
{
    MakeWordSafeArray(ValueToUnits(dValue, dResolution), raw);
}

void COmbrelPluginDoc::ValueToRaw001(double dValue, _variant_t& raw)
{
    ValueToRaw(dValue, kRes001, raw);
}

void COmbrelPluginDoc::ValueToRaw01(double dValue, _variant_t& raw)
{
    ValueToRaw(dValue, kRes01, raw);
}

void COmbrelPluginDoc::ValueToRaw0005(double dValue, _variant_t& raw)
{
    ValueToRaw(dValue, kRes0005, raw);
}

void COmbrelPluginDoc::ValueToRawSwitch(double dValue, BOOL bState, _variant_t& raw)
{
    // Value first, then state. 33.3 % is 66.6 units, stored as 66, and reads back as 33 %.
    const BYTE bytes[2] = {BYTE(ValueToUnits(dValue, kResSwitch) & 0xFF), BYTE(bState ? 1 : 0)};
    MakeByteSafeArray(bytes, 2, raw);
}

void COmbrelPluginDoc::PackSetpoints(const CHeatCoolGraph& view, _variant_t& raw)
{
    // Cooling comes before heating, each from comfort to reduced. FillView reads the same order at
    // byte offsets 0 to 10, so the two have to change together.
    const double setpoints[6] = {view.m_dSPCoolComfort, view.m_dSPCoolStandby, view.m_dSPCoolReduced,
                                 view.m_dSPHeatComfort, view.m_dSPHeatStandBy, view.m_dSPHeatReduced};
    BYTE bytes[12];
    for (int i = 0; i < 6; ++i)
        StoreWord(ValueToUnits(setpoints[i], kRes001), bytes + 2 * i);
    MakeByteSafeArray(bytes, 12, raw);
}

void COmbrelPluginDoc::MakeWordSafeArray(long lUnits, _variant_t& raw)
{
    BYTE bytes[2];
    StoreWord(lUnits, bytes);
    MakeByteSafeArray(bytes, 2, raw);
}

void COmbrelPluginDoc::MakeByteSafeArray(const BYTE* pBytes, int nCount, _variant_t& raw)
{
    // Releases any earlier content. If the array cannot be built, the variant is left empty.
    raw.Clear();
    SAFEARRAY* psa = nCount >= 0 ? ::SafeArrayCreateVector(VT_UI1, 1, ULONG(nCount)) : nullptr;
    void* pData = nullptr;
    if (psa && FAILED(::SafeArrayAccessData(psa, &pData))) {
        ::SafeArrayDestroy(psa);
        psa = nullptr;
    }
    if (!psa) {
        CLogMessage log;
        LogMessage(log, "Could create the safe array");
        return;
    }
    if (nCount > 0)
        std::memcpy(pData, pBytes, size_t(nCount));
    ::SafeArrayUnaccessData(psa);
    // The variant takes over the array here, after it has been filled and unlocked, and destroys
    // it when cleared.
    V_VT(&raw) = VT_ARRAY | VT_UI1;
    V_ARRAY(&raw) = psa;
}
