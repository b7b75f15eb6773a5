// CPathParts: a path split into folder, file name, drive and extension, and the two joins the
// start-up needs (drive + folder + file name, drive + folder).
#pragma once

class CPathParts
{
public:
    CPathParts();
    virtual ~CPathParts() = default;

    // Fills every part; a path too long for the parts leaves them all empty.
    void Split(const char* pszPath);

    char m_szDir[256];
    char m_szFileName[256];
    char m_szDrive[3];
    char m_szExt[256];
    char m_szDriveDirFileName[515];
    char m_szDriveDir[260];

private:
    void Clear();
};
