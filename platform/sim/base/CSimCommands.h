#pragma once
// The functions the simulator exports, each defined in one place: QUILSIM_COMMAND (or
// QUILSIM_LOOKUP) defines the exported function of the API header, registers its name and is
// followed by its handler, the function's body:
//
//     QUILSIM_COMMAND(int, QuilConn_GetMdNum, (QuilContext ctx, int* count))
//     {
//         return ReadConnValue(__func__, ctx, count, "count", ...);
//     }
//
// The body hands __func__ (the exported name) to its call frame, so the journal records the
// call under the registered name, and the fault list accepts every registered command without a
// list of names to keep. Registration happens while the library loads, so a family of commands
// is added by adding its file.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "QuilPlatformExport.h"

enum class ESimCommandKind {
    // Reaches the target: recorded in the journal; a fault entry may fail or block it.
    Command,
    // Table work inside the library (texts of result codes, chip names, NVRAM database nodes):
    // never fails, so no fault entry may name it.
    Lookup,
};

class CSimCommands {
public:
    struct SCommand {
        std::string name;
        ESimCommandKind kind = ESimCommandKind::Command;
        // Calls the function with every argument zero or null; returns false when the function
        // gives no result code back. Lets tests reach every command without knowing its
        // arguments; only sound with a fault injected for it, which decides the call before
        // any argument is read.
        bool (*callWithNulls)(int* result) = nullptr;
    };

    // One per exported function, made by the macros below while the library loads. It only
    // links itself into a list: every process that loads the library makes them all, most
    // never look a name up, and an allocation per function at load cost each of them a
    // sanitizer stack record (and a page of its table) per function.
    class CRegistration {
    public:
        CRegistration(const char* name, ESimCommandKind kind, bool (*callWithNulls)(int* result));

    private:
        friend class CSimCommands;
        const char* m_name;
        ESimCommandKind m_kind;
        bool (*m_callWithNulls)(int* result);
        const CRegistration* m_next;
    };

    // Fault names made of a prefix and a text of the caller's choice (one calibration item of a
    // flow fails as "QUILCalibrationLibrary_Item:<category>/<item>").
    class CFaultPrefix {
    public:
        explicit CFaultPrefix(const char* prefix);
    };

    // Every registered function, by name.
    static std::vector<SCommand> All();
    // Null when no function of that name is exported.
    static const SCommand* Find(const std::string& name);
    static bool HasFaultPrefix(const std::string& name);

    template <typename Result, typename... Args>
    static bool CallWithNulls(Result (*function)(Args...), int* result)
    {
        if constexpr (std::is_integral_v<Result>) {
            *result = static_cast<int>(function(Args{}...));
            return true;
        } else {
            function(Args{}...);
            return false;
        }
    }

private:
    // Every registered function sorted by name, made from the list on first use.
    static const std::vector<SCommand>& Registry();
    static std::vector<std::string>& Prefixes();
};

#define QUILSIM_DEFINE_EXPORT_(Kind, Result, Name, Params)                                           \
    static const CSimCommands::CRegistration quilsimRegistration_##Name(                               \
        #Name, Kind, [](int* result) { return CSimCommands::CallWithNulls(&Name, result); });         \
    extern "C" QUIL_API_EXPORT Result Name Params

// A device command: QUILSIM_COMMAND(<result type>, <exported name>, (<parameters>)) { handler }
#define QUILSIM_COMMAND(Result, Name, Params) QUILSIM_DEFINE_EXPORT_(ESimCommandKind::Command, Result, Name, Params)
// A look-up inside the library, served like a command but never failed on request.
#define QUILSIM_LOOKUP(Result, Name, Params) QUILSIM_DEFINE_EXPORT_(ESimCommandKind::Lookup, Result, Name, Params)
