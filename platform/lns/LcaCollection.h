// Base of the collections: Count and Item by 1-based index or by name (case-insensitive), with
// descriptive errors for a miss.
#pragma once

#include "LcaObject.h"

namespace lnscom {

template <class Itf, class ItemItf>
class CLcaCollection : public CLcaObject<Itf>
{
public:
    // typeName: "LcaSubsystems"; itemWord: "subsystem", used in error descriptions.
    CLcaCollection(const char* typeName, const char* itemWord) : m_type(typeName), m_word(itemWord) {}

    HRESULT STDMETHODCALLTYPE get_Count(long* count) override
    {
        return this->Run(m_type + "::get_Count", [&] {
            Require(count);
            *count = Size();
        });
    }

    HRESULT STDMETHODCALLTYPE get_Item(VARIANT key, ItemItf** item) override
    {
        return this->Run(m_type + "::get_Item", [&] {
            Require(item);
            *item = nullptr;
            ItemKey k = ReadItemKey(key);
            if (k.byIndex) {
                long size = Size();
                if (k.index < 1 || k.index > size)
                    throw lnsdb::LnsError(LNS_E_NOT_FOUND, "There is no " + m_word + " at index " +
                                                               std::to_string(k.index) + " (the collection holds " +
                                                               std::to_string(size) + ")");
                *item = ItemAt(k.index - 1);
            } else {
                *item = ItemNamed(k.name);
                if (!*item)
                    throw lnsdb::LnsError(LNS_E_NOT_FOUND, "There is no " + m_word + " named \"" + k.name + "\"");
            }
        });
    }

protected:
    virtual long Size() = 0;
    virtual ItemItf* ItemAt(long position) = 0;                  // a new object, position from 0
    virtual ItemItf* ItemNamed(const std::string& name) = 0;     // a new object, or nullptr

    [[noreturn]] void NoHandle(long handle)
    {
        throw lnsdb::LnsError(LNS_E_NOT_FOUND, "There is no " + m_word + " with handle " + std::to_string(handle) +
                                                   " in this collection");
    }

    std::string m_type;
    std::string m_word;
};

} // namespace lnscom
