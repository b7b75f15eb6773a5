// Icons of the chain tool (16 colours).
#pragma once

#define IDR_MAINFRAME 128       // program icon: device boxes joined above the letters m/s
#define IDI_MASTER 129          // master row: grey box, green connectors
#define IDI_NODE 130            // node and slave row: grey box, red connectors
#define IDI_SUBSYSTEM 132       // subsystem: yellow stair of bars on a tree line
#define IDI_SUBSYSTEM_SEL 133   // selected subsystem: the same in green
#define IDI_NODE_SEL 134        // selected node: green box, red inputs, blue output
