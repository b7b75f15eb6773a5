// Drives an automation server through IDispatch only (GetIDsOfNames/Invoke), as an LNS host does.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <stdexcept>
#include <string>

namespace lnshost {

// A dispatch exception or failed call: "error CODE: DESCRIPTION" is its text.
class DispatchError : public std::runtime_error
{
public:
    explicit DispatchError(const std::string& text) : std::runtime_error(text) {}
};

class PluginDriver
{
public:
    // Creates the object out of process by ProgID.
    explicit PluginDriver(const std::string& progId);
    ~PluginDriver();
    PluginDriver(const PluginDriver&) = delete;
    PluginDriver& operator=(const PluginDriver&) = delete;

    const CLSID& ClassId() const { return m_clsid; }
    void Create();
    void Release();

    void Put(const std::string& property, VARIANT value);
    std::string Get(const std::string& property);
    void SendCommand(long command, short objectType, const std::string& path);

    // A command-line value as a VARIANT: a whole number that fits VT_I4, true/false, or else text.
    static VARIANT ValueOf(const std::string& text);

private:
    DISPID IdOf(const std::string& name);
    void Invoke(const std::string& name, WORD flags, DISPPARAMS& params, VARIANT* result);

    CLSID m_clsid{};
    IDispatch* m_object = nullptr;
};

} // namespace lnshost
