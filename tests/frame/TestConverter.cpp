// Converters for the tests only, copied in as "<LonWorks>\bin\xif32bin.exe". Each writes its command line
// to "commandline.txt" and its process id to "pid.txt" beside itself, then:
//   CONVERTER_EXIT_CODE 0   writes "converted" to its second argument and ends with 0
//   CONVERTER_EXIT_CODE n   ends with n at once
//   CONVERTER_HANGS         sleeps for a minute
#include <windows.h>

#include <fstream>
#include <string>

namespace {

std::string OwnFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string text(path);
    return text.substr(0, text.find_last_of('\\') + 1);
}

void Record(const std::string& name, const std::string& text)
{
    std::ofstream(OwnFolder() + name, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv)
{
    Record("commandline.txt", GetCommandLineA());
    Record("pid.txt", std::to_string(GetCurrentProcessId()));
#ifdef CONVERTER_HANGS
    Sleep(60000);
    return 0;
#else
    if (CONVERTER_EXIT_CODE == 0 && argc > 2)
        std::ofstream(argv[2], std::ios::binary) << "converted";
    return CONVERTER_EXIT_CODE;
#endif
}
