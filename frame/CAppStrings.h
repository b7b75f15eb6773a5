// CAppStrings: the program's user-interface texts, loaded by key from the string file.
#pragma once

#include "afx/CString.h"

// Holds one public CString per text, empty until Load fills it. A static table ties the members to
// their keys, so adding, renaming or removing a member means changing its row in s_entries too.
// The class takes no lock, so loading has to be finished before other threads read the texts.
class CAppStrings
{
public:
    CAppStrings() = default;
    virtual ~CAppStrings() = default;

    // FALSE means that the file could not be loaded, which InitInstance treats as the end of the
    // run; a single missing key still gives TRUE.
    BOOL Load(const char* pszPath);

    // The key of every member, in member order.
    struct Entry
    {
        // Points to a string literal, so an entry owns nothing.
        const char* pszKey;
        // Names a member of the class rather than an address, so one static table serves any
        // CAppStrings object. It has to be applied to an object, as in this->*pMember.
        CString CAppStrings::*pMember;
    };
    static const Entry s_entries[];
    static const int s_nEntries;

    CString m_strFrameTitle;
    CString m_strTitle;
    CString m_strRegistrationTitle;
    CString m_strReverseOperation;
    CString m_strHeating;
    CString m_strCooling;
    CString m_strChangeOver;
    CString m_strDigitalInput2;
    CString m_strPresenceSensor;
    CString m_strDewpointSensor;
    CString m_strBit9;
    CString m_strBit10;
    CString m_strBit11;
    CString m_strBit12;
    CString m_strBit13;
    CString m_strBit14;
    CString m_strBit15;
    CString m_strBit16;
    CString m_strSendOnDelta;
    CString m_strApplicationBits;
    CString m_strSendOnDeltaTemp;
    CString m_strSendOnDeltaPerc;
    CString m_strControl;
    CString m_strFanControl;
    CString m_strConfiguration;
    CString m_strSwitchTime;
    CString m_strStep1;
    CString m_strStep2;
    CString m_strStep3;
    CString m_strSwitchTimeFomat;
    CString m_strYfh;
    CString m_strYfc;
    CString m_strTnHeating;
    CString m_strTnCooling;
    CString m_strXpHeating;
    CString m_strXpCooling;
    CString m_strSetpointHeatFrost;
    CString m_strSetpointHeatReduced;
    CString m_strSetpointHeatStandby;
    CString m_strSetpointHeatComfort;
    CString m_strSetpointCoolReduced;
    CString m_strSetpointCoolStandby;
    CString m_strSetpointCoolComfort;
    CString m_strMinHeating;
    CString m_strMainGraphXaxis;
    CString m_strMainGraphYaxis;
    CString m_strTnCoolingTitle;
    CString m_strTnHeatingTitle;
    CString m_strDeadZone;
    CString m_strDeadZoneValue;
    CString m_strMainGraph;
    CString m_strSetpointCorrection;
    CString m_strSwitchDifference;
    CString m_strOutsideTempInfluence;
    CString m_strF1;
    CString m_strFp;
    CString m_strTadxs;
    CString m_strDxs;
    CString m_strErrOleInit;
    CString m_strErrCreatingLca;
    CString m_strErrImportingXif;
    CString m_strErrFailedMoveXif;
    CString m_strErrRegPlugIn;
    CString m_strErrRegCompActions;
    CString m_strErrDeregPlugIn;
    CString m_strErrFormatFiles;
    CString m_strSuccessPlugInReg;
    CString m_strSuccessPlugInDereg;
    CString m_strVersionInfo;
    CString m_strOk;
    CString m_strCancel;
    CString m_strPlugInComment;
    CString m_strWebLink;
    CString m_strRegister;
    CString m_strDeregister;
    CString m_strQuit;
    CString m_strDeviceTemplate;
    // This text and the next three are passed to CPlugInRegistration::Register and are not
    // captions. Deregistering uses m_strRegKey again, so a text changed between the two calls
    // would name a different key from the one written.
    CString m_strRegKey;
    CString m_strRegDescription;
    CString m_strRegManufacturerName;
    CString m_strRegPluginName;
    CString m_strHelp;
    CString m_strAbout;
    CString m_strActions;
    CString m_strApplyChanges;
    CString m_strExit;
};

// InitInstance loads this object before it starts the splash screen or OLE, because the later
// error messages are taken from it.
extern CAppStrings g_AppStrings;
