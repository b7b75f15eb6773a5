/*
 * Takes the first four elements of an LNS path in order, then cuts the type word off each.
 */
#include "ObjectPath.h"

#include "CStringTokenizer.h"

int StripObjectType(CString& strElement)
{
    const int colon = strElement.Find(':');
    if (colon < 0)
        return -1;
    const CString type = strElement.Left(colon);
    // Only the first colon separates: "LcaSubsystem:A:B" leaves "A:B" and returns 5.
    strElement = strElement.Mid(colon + 1);
    if (type == "LcaAppDevice")
        return 7;
    if (type == "LcaSubsystem")
        return 5;
    return -1;
}

BOOL SplitObjectPath(const char* pszPath, CString& strNetwork, CString& strSystem, CString& strSubsystem,
                     CString& strDevice)
{
    // The delimiters form a set, so "//" means the same as "/".
    CStringTokenizer tokenizer(pszPath, "//");
    if (!tokenizer.Next(strNetwork) || !tokenizer.Next(strSystem) || !tokenizer.Next(strSubsystem) ||
        !tokenizer.Next(strDevice))
        return FALSE;
    StripObjectType(strNetwork);
    StripObjectType(strSystem);
    StripObjectType(strSubsystem);
    StripObjectType(strDevice);
    return TRUE;
}
