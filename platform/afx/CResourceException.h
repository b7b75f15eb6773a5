// CResourceException: a resource (a window class, a bitmap, a font) could not be made.
#pragma once

class CResourceException
{
};

[[noreturn]] inline void AfxThrowResourceException()
{
    throw CResourceException();
}
