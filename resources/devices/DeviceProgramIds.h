// Program IDs of the devices the plug-ins serve (16 hexadecimal digits, as LNS reports them).
// The interface files beside this header carry the same IDs on their "program" lines.
#pragma once

#define OMBREL1_PROGRAM_ID "9F0A3C1200010401"
#define PELL8_PROGRAM_ID "9F0B2A0800020408"
#define PELL7_PROGRAM_ID "9F0B2A0800020407"
