// Status codes the object server raises (with an IErrorInfo description), and the error the
// database core throws to carry them.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#define LNS_E_NOT_FOUND     static_cast<HRESULT>(0x80040201L)  // no member of that name, index or handle
#define LNS_E_NOT_OPEN      static_cast<HRESULT>(0x80040202L)  // server, network or system not open
#define LNS_E_DATABASE      static_cast<HRESULT>(0x80040203L)  // database file unreadable, corrupt or locked
#define LNS_E_TRANSACTION   static_cast<HRESULT>(0x80040204L)  // transaction already open, or none open
#define LNS_E_INVALID_VALUE static_cast<HRESULT>(0x80040205L)  // wrong length, type or format of a value
#define LNS_E_BINDING       static_cast<HRESULT>(0x80040206L)  // network variables that cannot be bound
#define LNS_E_EXISTS        static_cast<HRESULT>(0x80040207L)  // a member of that name exists already
#define LNS_E_IN_USE        static_cast<HRESULT>(0x80040208L)  // removal of something still in use

namespace lnsdb {

class LnsError : public std::runtime_error
{
public:
    LnsError(HRESULT status, const std::string& description) : std::runtime_error(description), m_status(status) {}
    HRESULT Status() const { return m_status; }

private:
    HRESULT m_status;
};

} // namespace lnsdb
