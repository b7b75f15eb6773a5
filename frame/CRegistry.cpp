/*
 * Reads, writes and deletes registry keys and values at a current path below a root key.
 * SetRootKey, then SetKey or CreateKey, choose the place; a value operation then opens that key
 * anew through OpenCurrentKey, and a ScopedKey closes it, so no handle is held between calls.
 * Strings are stored as REG_SZ, while numbers, flags, points, rectangles, dates and fonts pass
 * through ReadBinary and WriteBinary as raw bytes of a fixed size. LastError reflects only the
 * opening branch of SetKey, GetValueType and ReadString; the other operations leave it alone.
 */
#include "CRegistry.h"

#include "afx/CGdiObject.h"

#include <cstring>

namespace {

const DWORD kMaxStringBytes = 255;  // 254 characters and the terminating zero
const DWORD kMaxNameChars = 1024;
const DWORD kDateTimeBytes = 12;
static_assert(sizeof(LOGFONTA) == 60, "the stored font description is 60 bytes");

// An open registry key, closed when it goes out of scope.
class ScopedKey
{
public:
    ScopedKey() = default;
    ~ScopedKey() { Close(); }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    // Lets an opening call fill in the handle. The object must be empty at that point, because a
    // handle overwritten here would no longer be closed.
    HKEY& Ref() { return m_hKey; }
    HKEY Get() const { return m_hKey; }
    void Close()
    {
        if (m_hKey)
            RegCloseKey(m_hKey);
        // Clearing the handle lets DeleteKey close early without the destructor closing it a
        // second time.
        m_hKey = nullptr;
    }

private:
    HKEY m_hKey = nullptr;
};

bool IsPredefinedRoot(HKEY hKey)
{
    return hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE ||
           hKey == HKEY_USERS;
}

} // namespace

CRegistry::CRegistry() = default;

CRegistry::~CRegistry()
{
    Reset();
}

void CRegistry::Reset()
{
    m_strCurrentPath.Empty();
    m_hRootKey = HKEY_CURRENT_USER;
    m_bLazyWrite = TRUE;
}

// A refused root leaves the former one in force. The current path is not cleared and is from then
// on resolved below the new root, so the root has to be set before SetKey.
BOOL CRegistry::SetRootKey(HKEY hRootKey)
{
    if (!IsPredefinedRoot(hRootKey))
        return FALSE;
    m_hRootKey = hRootKey;
    return TRUE;
}

LONG CRegistry::OpenCurrentKey(REGSAM samDesired, HKEY& hKey) const
{
    return RegOpenKeyExA(m_hRootKey, m_strCurrentPath, 0, samDesired, &hKey);
}

// The path counts from the root key, not from the current path, and an empty one selects the root
// itself. The current path moves only after the key has been opened or created, so a failure
// leaves the object where it was.
BOOL CRegistry::SetKey(const CString& strPath, BOOL bCanCreate)
{
    if (strPath.IsEmpty())
    {
        m_strCurrentPath.Empty();
        return TRUE;
    }
    ScopedKey key;
    if (bCanCreate)
    {
        DWORD dwDisposition = 0;
        if (RegCreateKeyExA(m_hRootKey, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key.Ref(), &dwDisposition) != ERROR_SUCCESS)
            return FALSE;
    }
    else
    {
        m_nLastError = RegOpenKeyExA(m_hRootKey, strPath, 0, KEY_ALL_ACCESS, &key.Ref());
        if (m_nLastError != ERROR_SUCCESS)
            return FALSE;
    }
    m_strCurrentPath = strPath;
    // With lazy write on, the system writes the change to disk in its own time; with it off, the
    // call waits for the flush.
    if (!m_bLazyWrite)
        RegFlushKey(key.Get());
    return TRUE;
}

BOOL CRegistry::CreateKey(const CString& strPath)
{
    ScopedKey key;
    DWORD dwDisposition = 0;
    if (RegCreateKeyExA(m_hRootKey, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key.Ref(), &dwDisposition) != ERROR_SUCCESS)
        return FALSE;
    if (!m_bLazyWrite)
        RegFlushKey(key.Get());
    m_strCurrentPath = strPath;
    return TRUE;
}

// Deletes depth first: the values, then each sub-key by a recursive call, then the key itself. An
// empty path is refused because it would empty the whole root. A failure part way leaves what was
// deleted so far deleted.
BOOL CRegistry::DeleteKey()
{
    if (m_strCurrentPath.IsEmpty())
        return FALSE;
    ScopedKey key;
    if (OpenCurrentKey(KEY_ALL_ACCESS, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    // The result can be ignored, since removing the key at the end also takes any values left in
    // it.
    DeleteAllValues();

    // The recursion moves m_strCurrentPath, so this level keeps its own copy to build sub-key
    // paths from and to restore afterwards.
    const CString strPath = m_strCurrentPath;
    CString strPrevious;
    for (;;)
    {
        char szName[kMaxNameChars + 1] = "";
        DWORD cchName = kMaxNameChars + 1;
        // Index 0 is right on each pass because a deletion moves the rest up: with sub-keys A and
        // B, A is deleted first and B is then found at index 0.
        if (RegEnumKeyExA(key.Get(), 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // A sub-key that cannot be opened or deleted would come first again: end the walk there.
        if (!strPrevious.IsEmpty() && strPrevious == szName)
            return FALSE;
        strPrevious = szName;
        if (!SetKey(strPath + "\\" + szName, FALSE))
            return FALSE;
        const BOOL bDeleted = DeleteKey();
        // Restored before the result is checked, so that a failed recursion also leaves the
        // current path on this level's key.
        m_strCurrentPath = strPath;
        if (!bDeleted)
            return FALSE;
    }
    // A deleted key lingers until its last handle is closed, so this one is given up first. The
    // current path still names the deleted key afterwards; choose a new one before further use.
    key.Close();
    return RemoveKey(strPath);
}

BOOL CRegistry::RemoveKey(const CString& strPath)
{
    // An empty path names the root, which is never deleted.
    if (strPath.IsEmpty())
        return FALSE;
    if (!KeyExists(strPath, m_hRootKey))
        return TRUE;
    // RegDeleteKeyA refuses a key that still has sub-keys, which is why DeleteKey empties the key
    // before coming here.
    return RegDeleteKeyA(m_hRootKey, strPath) == ERROR_SUCCESS;
}

// TRUE means that the key could be opened with full access. A null root stands for the object's
// own root key.
BOOL CRegistry::KeyExists(const CString& strPath, HKEY hRootKey)
{
    ScopedKey key;
    return RegOpenKeyExA(hRootKey ? hRootKey : m_hRootKey, strPath, 0, KEY_ALL_ACCESS, &key.Ref()) == ERROR_SUCCESS;
}

BOOL CRegistry::DeleteValue(const char* pszName)
{
    ScopedKey key;
    if (OpenCurrentKey(KEY_SET_VALUE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    return RegDeleteValueA(key.Get(), pszName) == ERROR_SUCCESS;
}

BOOL CRegistry::DeleteAllValues()
{
    if (m_strCurrentPath.IsEmpty())
        return FALSE;
    ScopedKey key;
    if (OpenCurrentKey(KEY_QUERY_VALUE | KEY_SET_VALUE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    for (;;)
    {
        char szName[kMaxNameChars + 1] = "";
        // The call overwrites this with the length of the name found, so it must be set back to
        // the full buffer size on each pass.
        DWORD cchName = kMaxNameChars + 1;
        const LONG lStatus = RegEnumValueA(key.Get(), 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr);
        if (lStatus == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lStatus != ERROR_SUCCESS || RegDeleteValueA(key.Get(), szName) != ERROR_SUCCESS)
            return FALSE;
    }
}

BOOL CRegistry::ValueExists(const char* pszName)
{
    ScopedKey key;
    if (OpenCurrentKey(KEY_QUERY_VALUE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    return RegQueryValueExA(key.Get(), pszName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Returns 0 on failure, which is also the number of REG_NONE; LastError tells the two apart.
DWORD CRegistry::GetValueType(const char* pszName)
{
    ScopedKey key;
    m_nLastError = OpenCurrentKey(KEY_QUERY_VALUE, key.Ref());
    if (m_nLastError != ERROR_SUCCESS)
        return 0;
    DWORD dwType = 0;
    m_nLastError = RegQueryValueExA(key.Get(), pszName, nullptr, &dwType, nullptr, nullptr);
    return m_nLastError == ERROR_SUCCESS ? dwType : 0;
}

// Gives the stored size in bytes, or -1 on failure. For a text from WriteString the zero is
// included: "abc" gives 4.
int CRegistry::GetValueSize(const char* pszName)
{
    ScopedKey key;
    if (OpenCurrentKey(KEY_QUERY_VALUE, key.Ref()) != ERROR_SUCCESS)
        return -1;
    DWORD dwSize = 0;
    if (RegQueryValueExA(key.Get(), pszName, nullptr, nullptr, nullptr, &dwSize) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(dwSize);
}

int CRegistry::GetSubKeyCount()
{
    ScopedKey key;
    DWORD dwCount = 0;
    if (OpenCurrentKey(KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key.Ref()) != ERROR_SUCCESS ||
        RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &dwCount, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(dwCount);
}

int CRegistry::GetValueCount()
{
    ScopedKey key;
    DWORD dwCount = 0;
    if (OpenCurrentKey(KEY_QUERY_VALUE, key.Ref()) != ERROR_SUCCESS ||
        RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &dwCount, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(dwCount);
}

BOOL CRegistry::RenameValue(const char* /*pszOldName*/, const char* /*pszNewName*/)
{
    return FALSE;
}

// Falls back to the default when the value is missing, is not a text or is too long. A
// REG_EXPAND_SZ text comes back as stored, with its variables not expanded.
CString CRegistry::ReadString(const char* pszName, const char* pszDefault)
{
    const DWORD dwType = GetValueType(pszName);
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return pszDefault;
    ScopedKey key;
    m_nLastError = OpenCurrentKey(KEY_READ, key.Ref());
    if (m_nLastError != ERROR_SUCCESS)
        return pszDefault;
    char szValue[kMaxStringBytes + 1] = "";
    // One byte less than the buffer is offered, which keeps room for the zero added below.
    DWORD dwSize = kMaxStringBytes;
    m_nLastError = RegQueryValueExA(key.Get(), pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(szValue), &dwSize);
    if (m_nLastError != ERROR_SUCCESS)
        return pszDefault;
    // A text stored without its zero that fills the buffer does not fit either.
    if (dwSize == kMaxStringBytes && szValue[kMaxStringBytes - 1] != '\0')
        return pszDefault;
    // The registry does not guarantee a terminated text. dwSize is at most 255 here, so the zero
    // lands inside the 256-byte buffer.
    szValue[dwSize] = '\0';
    return szValue;
}

BOOL CRegistry::WriteString(const char* pszName, const char* pszValue)
{
    if (!pszValue)
        return FALSE;
    const size_t nLength = std::strlen(pszValue);
    // Keeps to what ReadString can return: 254 characters and the zero make 255 bytes and pass,
    // 255 characters are refused.
    if (nLength >= kMaxStringBytes)
        return FALSE;
    ScopedKey key;
    if (OpenCurrentKey(KEY_WRITE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    const LONG lStatus = RegSetValueExA(key.Get(), pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                                        static_cast<DWORD>(nLength + 1));
    if (!m_bLazyWrite)
        RegFlushKey(key.Get());
    return lStatus == ERROR_SUCCESS;
}

// Succeeds only for a REG_BINARY value of exactly dwSize bytes: a longer one fails in the query, a
// shorter one in the comparison of dwRead. The buffer may already be changed when FALSE comes
// back, so callers read into a local variable first.
BOOL CRegistry::ReadBinary(const char* pszName, void* pData, DWORD dwSize)
{
    ScopedKey key;
    if (OpenCurrentKey(KEY_QUERY_VALUE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwRead = dwSize;
    return RegQueryValueExA(key.Get(), pszName, nullptr, &dwType, static_cast<BYTE*>(pData), &dwRead) ==
               ERROR_SUCCESS &&
           dwType == REG_BINARY && dwRead == dwSize;
}

BOOL CRegistry::WriteBinary(const char* pszName, const void* pData, DWORD dwSize)
{
    ScopedKey key;
    if (OpenCurrentKey(KEY_WRITE, key.Ref()) != ERROR_SUCCESS)
        return FALSE;
    const LONG lStatus = RegSetValueExA(key.Get(), pszName, 0, REG_BINARY, static_cast<const BYTE*>(pData), dwSize);
    if (!m_bLazyWrite)
        RegFlushKey(key.Get());
    return lStatus == ERROR_SUCCESS;
}

template <class T> T CRegistry::ReadFixed(const char* pszName, T defaultValue)
{
    T value{};
    return ReadBinary(pszName, &value, sizeof value) ? value : defaultValue;
}

// Unlike ReadFixed it has no default: on failure the caller's value stays as it was.
template <class T> BOOL CRegistry::ReadFixedInto(const char* pszName, T& value)
{
    T read{};
    if (!ReadBinary(pszName, &read, sizeof read))
        return FALSE;
    value = read;
    return TRUE;
}

RegDateTime CRegistry::ReadDateTime(const char* pszName, const RegDateTime& dtDefault)
{
    BYTE bytes[kDateTimeBytes] = {};
    if (!ReadBinary(pszName, bytes, kDateTimeBytes))
        return dtDefault;
    RegDateTime dt;
    // The fields are copied one by one because the struct may carry padding after the status,
    // while the stored form is 8 + 4 = 12 bytes without any.
    std::memcpy(&dt.date, bytes, sizeof dt.date);
    std::memcpy(&dt.status, bytes + sizeof dt.date, sizeof dt.status);
    return dt;
}

BOOL CRegistry::WriteDateTime(const char* pszName, const RegDateTime& dt)
{
    BYTE bytes[kDateTimeBytes] = {};
    std::memcpy(bytes, &dt.date, sizeof dt.date);
    std::memcpy(bytes + sizeof dt.date, &dt.status, sizeof dt.status);
    return WriteBinary(pszName, bytes, kDateTimeBytes);
}

// These readers check size and type but not which writer made the value: a 4-byte value from
// WriteInt also reads as a DWORD, BOOL or colour. A number stored as REG_DWORD is not REG_BINARY
// and gives the default.
double CRegistry::ReadFloat(const char* pszName, double dDefault) { return ReadFixed(pszName, dDefault); }
int CRegistry::ReadInt(const char* pszName, int nDefault) { return ReadFixed(pszName, nDefault); }
DWORD CRegistry::ReadDword(const char* pszName, DWORD dwDefault) { return ReadFixed(pszName, dwDefault); }
BOOL CRegistry::ReadBool(const char* pszName, BOOL bDefault) { return ReadFixed(pszName, bDefault); }
COLORREF CRegistry::ReadColor(const char* pszName, COLORREF crDefault) { return ReadFixed(pszName, crDefault); }
BOOL CRegistry::ReadPoint(const char* pszName, POINT& pt) { return ReadFixedInto(pszName, pt); }
BOOL CRegistry::ReadSize(const char* pszName, SIZE& size) { return ReadFixedInto(pszName, size); }
BOOL CRegistry::ReadRect(const char* pszName, RECT& rect) { return ReadFixedInto(pszName, rect); }

BOOL CRegistry::WriteFloat(const char* pszName, double dValue) { return WriteBinary(pszName, &dValue, sizeof dValue); }
BOOL CRegistry::WriteInt(const char* pszName, int nValue) { return WriteBinary(pszName, &nValue, sizeof nValue); }
BOOL CRegistry::WriteDword(const char* pszName, DWORD dwValue) { return WriteBinary(pszName, &dwValue, sizeof dwValue); }
BOOL CRegistry::WriteBool(const char* pszName, BOOL bValue) { return WriteBinary(pszName, &bValue, sizeof bValue); }
BOOL CRegistry::WriteColor(const char* pszName, COLORREF crValue) { return WriteBinary(pszName, &crValue, sizeof crValue); }
BOOL CRegistry::WritePoint(const char* pszName, const POINT& pt) { return WriteBinary(pszName, &pt, sizeof pt); }
BOOL CRegistry::WriteSize(const char* pszName, const SIZE& size) { return WriteBinary(pszName, &size, sizeof size); }
BOOL CRegistry::WriteRect(const char* pszName, const RECT& rect) { return WriteBinary(pszName, &rect, sizeof rect); }

BOOL CRegistry::ReadFont(const char* pszName, CFont& font)
{
    LOGFONTA logFont = {};
    // The font object is touched only once the whole description has been read, so a missing value
    // leaves the old font in place.
    return ReadBinary(pszName, &logFont, sizeof logFont) && font.CreateFontIndirect(&logFont);
}

BOOL CRegistry::WriteFont(const char* pszName, const CFont& font)
{
    LOGFONTA logFont = {};
    return font.GetLogFont(&logFont) && WriteBinary(pszName, &logFont, sizeof logFont);
}
