#include "ZvbTestSupport.h"

#include "testsupport/QuilTestPaths.h"
#include "wlan/boundary/ZVBDLL.h"
#include "wlan/boundary/ZvbExports.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <type_traits>

namespace {

// An engine that records which operation a call reached, at which position, with which
// arguments; each operation returns its position.
class CZvbRecorder : public ULMAXRoot
{
public:
    struct SCall
    {
        int position;
        std::string name;
        std::vector<long long> args;
    };
    std::vector<SCall> m_calls;

    int Record(int position, const char* name, std::initializer_list<long long> args)
    {
        m_calls.push_back({position, name, args});
        return position;
    }

    template <typename T>
    static long long ZvbRecordArg(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            return static_cast<long long>(reinterpret_cast<std::intptr_t>(value));
        else
            return static_cast<long long>(value);
    }
    static long long ZvbRecordArg(STarnTagRecord tag) { return tag.m_word0; }

#include "wlan/engine/ULMAXRecorderOps.inc"
};

// The arguments zvbhost's call table asks for: value i is 100 + i, every buffer its own.
class CZvbHostArgs
{
public:
    long long Int(std::size_t i) { return 100 + static_cast<long long>(i); }
    const char* Text(std::size_t i)
    {
        m_texts.push_back("t" + std::to_string(i));
        return m_texts.back().c_str();
    }
    void* Buffer(std::size_t) { return m_buffers.emplace_back(new std::uint8_t[64]()).get(); }
    ZVBCallBack Callback(std::size_t) { return nullptr; }
    STarnTagRecord Tag(std::size_t i) { return STarnTagRecord {std::uint32_t(100 + i), 0, 0, 0}; }

private:
    std::vector<std::string> m_texts;  // reserved: pointers into it are handed out
    std::vector<std::unique_ptr<std::uint8_t[]>> m_buffers;

public:
    CZvbHostArgs() { m_texts.reserve(64); }
};

struct SZvbBoundaryCall
{
    const char* name;
    const char* kinds;
    double (*call)(CZvbHostArgs&);
};

// The test links the library: each call of the table is the export itself.
#define ZVB_HOST_CALL(name) name
const SZvbBoundaryCall kZvbBoundaryCalls[] = {
#include "wlan/zvbhost/ZvbHostCalls.inc"
};
#undef ZVB_HOST_CALL

// One export of the operation table: the operation it reaches and how.
struct SZvbTableExport
{
    std::string op;
    int position;
    std::string form;  // "", "=0" or the value passed last
};

std::string ZvbTrimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::map<std::string, SZvbTableExport> ZvbTableExports()
{
    std::ifstream in(std::string(quiltest::SourceDir()) + "/wlan/ZvbOperations.table");
    std::map<std::string, SZvbTableExport> exports;
    std::string line;
    int position = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        ++position;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, '|'))
            fields.push_back(ZvbTrimmed(field));
        std::stringstream list(fields.at(3));
        std::string entry;
        while (std::getline(list, entry, ',')) {
            entry = ZvbTrimmed(entry);
            const std::size_t equals = entry.find("=0");
            const std::size_t open = entry.find('(');
            if (equals != std::string::npos)
                exports[entry.substr(0, equals)] = {fields[0], position, "=0"};
            else if (open != std::string::npos)
                exports[entry.substr(0, open)] = {fields[0], position, entry.substr(open + 1, entry.size() - open - 2)};
            else if (!entry.empty())
                exports[entry] = {fields[0], position, ""};
        }
    }
    return exports;
}

std::string ZvbLibraryPath()
{
    return std::string(quiltest::BinDir()) + "/../lib/libZVBDLL.so";
}

class ZvbBoundaryTest : public CZvbTest
{
};

TEST_F(ZvbBoundaryTest, TheLibraryShowsExactlyTheTableExportsAndTheFactory)
{
    std::set<std::string> expected;
    for (const auto& [name, e] : ZvbTableExports())
        expected.insert(name);
    EXPECT_EQ(expected.size(), 465u);
    expected.insert("createULMAX");

    const std::string command = "nm -D --defined-only '" + ZvbLibraryPath() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::set<std::string> shown;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // The linker's own markers and the C++ runtime's hooks are not the library's.
        if (!name.empty() && name[0] != '_')
            shown.insert(name);
    }
    std::vector<std::string> extra, missing;
    std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(), std::back_inserter(missing));
    EXPECT_EQ(extra, std::vector<std::string>());
    EXPECT_EQ(missing, std::vector<std::string>());
}

TEST_F(ZvbBoundaryTest, EveryExportReachesItsOperationWithItsArguments)
{
    const auto table = ZvbTableExports();
    ASSERT_EQ(std::size(kZvbBoundaryCalls), table.size());
    CZvbRecorder recorder;
    ULMAXRoot* const engine = g_ZVBDLL.m_pULMAX;
    g_ZVBDLL.m_pULMAX = &recorder;
    for (const SZvbBoundaryCall& call : kZvbBoundaryCalls) {
        SCOPED_TRACE(call.name);
        const SZvbTableExport& e = table.at(call.name);
        recorder.m_calls.clear();
        CZvbHostArgs args;
        const double result = call.call(args);
        if (e.form == "=0") {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(recorder.m_calls.empty());
            continue;
        }
        ASSERT_EQ(recorder.m_calls.size(), 1u);
        const CZvbRecorder::SCall& reached = recorder.m_calls[0];
        EXPECT_EQ(reached.name, e.op);
        EXPECT_EQ(reached.position, e.position);
        EXPECT_EQ(result, e.position);
        const std::size_t own = std::strlen(call.kinds);
        ASSERT_EQ(reached.args.size(), own + (e.form.empty() ? 0 : 1));
        for (std::size_t i = 0; i < own; ++i) {
            if (call.kinds[i] == 'I' || call.kinds[i] == 'T') {
                EXPECT_EQ(reached.args[i], 100 + long(i)) << "argument " << i;
            }
        }
        if (!e.form.empty()) {
            EXPECT_EQ(reached.args.back(), 0) << "the value passed last";
        }
    }
    g_ZVBDLL.m_pULMAX = engine;
}

TEST_F(ZvbBoundaryTest, NarrowArgumentsReachTheOperationCutToTheirWidth)
{
    CZvbRecorder recorder;
    ULMAXRoot* const engine = g_ZVBDLL.m_pULMAX;
    g_ZVBDLL.m_pULMAX = &recorder;
    const int wide = 0x12345;
    ZVB_SetChannel(static_cast<unsigned char>(wide));
    ZVB_ReadEEPROM(static_cast<unsigned short>(0x10020), static_cast<unsigned short>(0x30010), nullptr);
    ZVB_StartTx(0x11223344u, static_cast<unsigned short>(0x55667788));
    g_ZVBDLL.m_pULMAX = engine;
    ASSERT_EQ(recorder.m_calls.size(), 3u);
    EXPECT_EQ(recorder.m_calls[0].args, (std::vector<long long> {0x45}));
    EXPECT_EQ(recorder.m_calls[1].args[0], 0x20);
    EXPECT_EQ(recorder.m_calls[1].args[1], 0x10);
    EXPECT_EQ(recorder.m_calls[2].args, (std::vector<long long> {0x11223344, 0x7788}));
}

TEST_F(ZvbBoundaryTest, TheLoadedLibraryAnswersThroughItsExportsAndThroughTheInterface)
{
    void* library = ::dlopen(ZvbLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto symbol = [&](const char* name) {
        void* s = ::dlsym(library, name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    };
    auto getType = reinterpret_cast<int (*)()>(symbol("ZVB_GetSelectDeviceType"));
    auto registerCallBack = reinterpret_cast<int (*)(ZVBCallBack, int)>(symbol("ZVB_RegisterCallBack"));
    auto getMac = reinterpret_cast<int (*)()>(symbol("ZVB_GetMACaddress"));
    auto fine = reinterpret_cast<int (*)()>(symbol("ZVB_FineAllAdapter"));
    auto create = reinterpret_cast<ULMAXRoot* (*)()>(symbol("createULMAX"));
    EXPECT_EQ(getType(), -1);
    EXPECT_EQ(registerCallBack(nullptr, 0), 1);
    EXPECT_EQ(getType(), 6);
    EXPECT_EQ(getMac(), 0);
    EXPECT_EQ(fine(), 0);

    // A second engine of the library, called through the interface's table.
    std::unique_ptr<ULMAXRoot> root(create());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->PLOX_GetSelectDeviceType(), -1);
    EXPECT_EQ(root->PLOX_SetDeviceType(7), 1);
    EXPECT_EQ(root->PLOX_GetSelectDeviceType(), 7);
    EXPECT_EQ(root->PLOX_GetMACaddress(), 1);
    EXPECT_EQ(root->PLOX_FineAllAdapter(), 1);
    EXPECT_EQ(root->ZVBCHLAPI_StartRx(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(root->SLT_SetTxPower0(5), 0);
    int bad[2] = {3, 0}, good[2] = {3, 921600};
    EXPECT_EQ(root->SLT_SetUartConfig(bad), 0);
    EXPECT_EQ(root->SLT_SetUartConfig(good), 1);
    char version[16];
    std::memset(version, 'x', sizeof version);
    EXPECT_EQ(root->PLOX_GetDllVersion(version), 1);
    EXPECT_STREQ(version, "1.0.48.0");
    root.reset();
    ::dlclose(library);
}

TEST_F(ZvbBoundaryTest, AssigningAHolderCopiesTheEnginePointerOnly)
{
    ZVBDLL a;
    ZVBDLL b;
    ULMAXRoot* const own = b.m_pULMAX;
    ASSERT_NE(a.m_pULMAX, own);
    b = a;
    EXPECT_EQ(b.m_pULMAX, a.m_pULMAX);
    b.m_pULMAX = own;  // each holder deletes the engine it holds
}

}  // namespace
