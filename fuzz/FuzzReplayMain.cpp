// The main of a fuzz target built without libFuzzer: it feeds kept inputs to the target, once
// each, so that any compiler's sanitizer build replays what the fuzzers found. Arguments are
// files, or folders whose files run in name order; an empty input always runs first. As
// libFuzzer's replay does, an input that runs longer than the time limit or a run whose
// resident memory passes the memory limit fails, with a stack trace of the hang.
//   fuzz_<name> [-timeout=seconds] [-rss_limit_mb=megabytes] path...

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// Read by the signal handler and the memory watch: plain storage that needs no allocation.
char g_currentInput[4096] = "(empty input)";
unsigned g_timeoutSeconds = 60;

void writeError(const char *text)
{
    const ssize_t written = write(STDERR_FILENO, text, strlen(text));
    (void)written;
}

void onTimeout(int)
{
    writeError("== replay: timeout on ");
    writeError(g_currentInput);
    writeError("\n");
    __sanitizer_print_stack_trace();
    _exit(70);
}

long residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

void watchMemory(long limitMegabytes)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long used = residentMegabytes();
        if (used > limitMegabytes) {
            std::fprintf(stderr, "== replay: %ld MB resident on %s, above the limit of %ld MB\n", used,
                         g_currentInput, limitMegabytes);
            _exit(71);
        }
    }
}

bool readFile(const std::filesystem::path &path, std::vector<uint8_t> *bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void runOne(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::snprintf(g_currentInput, sizeof g_currentInput, "%s", name.c_str());
    alarm(g_timeoutSeconds);
    // A copy of exactly the input's size, as libFuzzer hands it, so a read past its end is seen.
    uint8_t *copy = static_cast<uint8_t *>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    std::copy(bytes.begin(), bytes.end(), copy);
    LLVMFuzzerTestOneInput(copy, bytes.size());
    std::free(copy);
    alarm(0);
}

} // namespace

int main(int argc, char **argv)
{
    long rssLimit = 4096;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-timeout=", 0) == 0) {
            g_timeoutSeconds = unsigned(std::strtoul(arg.c_str() + 9, nullptr, 10));
        } else if (arg.rfind("-rss_limit_mb=", 0) == 0) {
            rssLimit = std::strtol(arg.c_str() + 14, nullptr, 10);
        } else if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            for (const auto &entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (std::filesystem::exists(arg)) {
            inputs.emplace_back(arg);
        } else {
            std::fprintf(stderr, "== replay: no such input: %s\n", arg.c_str());
            return 2;
        }
    }

    std::signal(SIGALRM, onTimeout);
    std::thread(watchMemory, rssLimit).detach();
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    runOne("(empty input)", {});
    for (const auto &path : inputs) {
        std::vector<uint8_t> bytes;
        if (!readFile(path, &bytes)) {
            std::fprintf(stderr, "== replay: cannot read %s\n", path.c_str());
            return 2;
        }
        const auto started = std::chrono::steady_clock::now();
        runOne(path.string(), bytes);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        std::fprintf(stderr, "== replay: %s in %lld ms\n", path.c_str(), static_cast<long long>(took.count()));
    }
    // The leak check, where the sanitizer makes one, follows at exit.
    std::fprintf(stderr, "== replay: %zu kept inputs and the empty one ran\n", inputs.size());
    return 0;
}
