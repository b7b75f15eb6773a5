// Conversions between the database's 8-bit texts and COM's BSTR and VARIANT, and COM errors.
#pragma once

#include "BstrText.h"

#include <string>

namespace lnscom {

using comserver::FromBstr;
using comserver::ToBstr;
// Sets IErrorInfo with the description (source "LcaObjectServer") and returns the status.
HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid);

// A collection key: a 1-based index (any integer type) or a name.
struct ItemKey
{
    bool byIndex = false;
    long index = 0;
    std::string name;
};
ItemKey ReadItemKey(const VARIANT& key);   // throws LnsError for other types
std::string DescribeKey(const ItemKey& key);

} // namespace lnscom
