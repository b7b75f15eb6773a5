// CDropListener: told when an item of a drag tree is dropped.
#pragma once

#include <windows.h>

class CDropListener
{
public:
    // hTarget is null when the tree has no drop target; dwData is the dropped item's data.
    virtual void OnDrop(HWND hSource, HWND hTarget, DWORD_PTR dwData) = 0;
};
