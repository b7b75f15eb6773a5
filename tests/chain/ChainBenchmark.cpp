// Benchmark (not a test): lists a subsystem of 2,000 devices as the node-selection dialog does
// (count, then every position) and applies a chain of 50 members on a network of 5,000 devices, with
// the object server's call counts. Usage: chain_benchmark.exe [devices] [members] [network devices]
#include "ChainTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Builds the network text for devices "FCU 1" to "FCU n", counted from 1, since the callers look
// them up by those names. Each entry but the first gets a leading comma, so the list is valid JSON
// for any length, even zero.
std::string Description(int devices)
{
    std::string list;
    for (int i = 1; i <= devices; ++i)
        list += std::string(i > 1 ? "," : "") + "{\"name\": \"FCU " + std::to_string(i) + "\", \"interface\": \"Ombrel1\"}";
    return "{\"network\": \"Chain\", \"subsystems\": [{\"name\": \"Floor\", \"devices\": [" + list + "]}]}";
}

class Stopwatch
{
public:
    // The frequency is read first, so that the start time is the last thing taken.
    Stopwatch() { QueryPerformanceFrequency(&m_frequency); QueryPerformanceCounter(&m_start); }
    double Seconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Converted to floating point before dividing; an integer division would drop the fraction
        // of a second.
        return static_cast<double>(now.QuadPart - m_start.QuadPart) / static_cast<double>(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};

void Report(const char* what, double seconds)
{
    std::printf("%s: %.3f s\n", what, seconds);
    std::printf("%s", chaintest::CallCounts().c_str());
    std::printf("total calls: %ld\n\n", chaintest::TotalCalls());
}

void ListSubsystem(int devices)
{
    chaintest::ChainNetwork net(Description(devices));
    std::unique_ptr<CLnsNodeTree> tree = net.NewTree("FCU 1");
    const LONG floor = tree->GetSubsystem(-1, 0)->m_lHandle;
    // Building the network and the tree also calls the object server, so the counters are cleared
    // just before the part that is measured.
    chaintest::ResetCallCounts();
    Stopwatch watch;
    const long count = tree->GetNodeCount(floor);
    long listed = 0;
    // Null results are not counted, so `listed` falls below `count` if a position yields no node.
    for (long i = 0; i < count; ++i)
        listed += tree->GetNode(floor, i) ? 1 : 0;
    std::printf("subsystem of %d devices: count %ld, listed %ld\n", devices, count, listed);
    Report("listing", watch.Seconds());
}

void ApplyChain(int members, int networkDevices)
{
    chaintest::ChainNetwork net(Description(networkDevices));
    std::unique_ptr<CLnsNodeTree> tree = net.NewTree("FCU 1");
    CTandrelChain chain;
    chain.m_pNodeTree = tree.get();
    // The members are put in directly and m_storedChain stays empty, so the first apply has no
    // opening chain to take apart.
    for (int i = 1; i <= members; ++i)
        chain.m_newChain.push_back(tree->GetNodeByHandle(net.Handle(("FCU " + std::to_string(i)).c_str())));
    chaintest::ResetCallCounts();
    Stopwatch watch;
    chain.Apply();
    std::printf("chain of %d members on a network of %d devices: %zu connections\n", members, networkDevices,
                net.Connections().size());
    Report("first apply", watch.Seconds());

    // Reads back what the first apply recorded. m_newChain is not refilled here, so the second run
    // measures applying a chain to devices that already belong to it.
    chain.LoadChainOfDevice(net.Device("FCU 1"), chain.m_storedChain);
    chaintest::ResetCallCounts();
    Stopwatch again;
    chain.Apply();
    Report("opening chain applied again", again.Seconds());
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, which here means an empty subsystem and not an
    // error. The members are looked up by name among the network devices, so there should be at
    // least as many of those.
    const int devices = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int members = argc > 2 ? std::atoi(argv[2]) : 50;
    const int networkDevices = argc > 3 ? std::atoi(argv[3]) : 5000;
    try {
        ListSubsystem(devices);
        ApplyChain(members, networkDevices);
    } catch (const _com_error& e) {
        std::printf("COM error 0x%08lX: %s\n", static_cast<unsigned long>(e.Error()), static_cast<const char*>(AfxComErrorDescription(e)));
        return 1;
    }
    return 0;
}
