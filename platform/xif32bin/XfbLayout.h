// The binary form of an interface file (".xfb") that xif32bin.exe writes.
//
// All numbers little-endian; a text is one length byte and that many bytes (no zero); texts longer than
// 255 bytes are refused.
//
//   offset size  field
//   0      4     magic "XFB1"
//   4      8     program ID: its 16 hexadecimal digits as 8 bytes, first digit pair first
//   12     2     number of value formats F
//   14     2     number of functional blocks B
//   16     2     number of network variables N
//   18     2     0
//   20     text  device name (may be empty)
//   then F value formats:      text name, 1 byte kind (0 hex, 1 bits16, 2 u8, 3 u16), 8 bytes resolution (double)
//   then B functional blocks:  text name, 2 bytes property count P, then P properties:
//                              text type name, text value format, 2 bytes size S, S bytes factory value
//   then N network variables:  text name, 1 byte direction (0 input, 1 output), text type
//   last   4     sum of every byte before it, modulo 2^32
#pragma once

#include "DeviceInterface.h"

#include <string>

namespace xfb {

// The binary form of a parsed interface; throws devfile::FormatError for what the layout cannot hold.
std::string Encode(const devfile::DeviceInterface& device);

} // namespace xfb
