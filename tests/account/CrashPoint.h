#pragma once
// Kills the calling process, as a power cut would, at one step of an atomic file replacement: the process
// installs a seccomp filter that ends it with SIGSYS on the first system call of that step. Meant for a
// forked child; the parent then looks at what the crash left on disk.

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace account_test {

enum class CrashPoint {
    BeforeWrite,   // nothing of the change is written yet (a database's first page write)
    BeforeFlush,   // the temporary file is written but not yet flushed to disk
    BeforeRename,  // the temporary file is complete; the old file is still in place
    AfterRename,   // the new file is in place; the directory is not yet flushed
};

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kAuditArch = 0;
#endif

// Installs `program` as the process's seccomp filter; false when the system refuses it.
inline bool InstallFilter(std::vector<sock_filter>& program) {
    sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Empty when crashes can be injected here, else why not. qemu-user refuses every seccomp filter (it would
// filter the emulator's own calls), so a child tries one that allows everything first.
inline std::string WhyCrashesCannotBeInjected() {
    if (kAuditArch == 0) return "crash injection knows x86-64 and AArch64 only";
    static const bool refused = [] {
        pid_t child = ::fork();
        if (child == 0) {
            std::vector<sock_filter> allowAll = {BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
            ::_exit(InstallFilter(allowAll) ? 0 : 1);
        }
        int status = 0;
        return child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
               WEXITSTATUS(status) != 0;
    }();
    return refused ? "this system refuses seccomp filters, which crash injection needs (as qemu-user does)"
                   : "";
}

// Returns false when the filter cannot be installed; on success the process dies at `point`.
inline bool ArmCrash(CrashPoint point) {
    struct Rule {
        long syscall;
        int flagsArgument = -1;  // when set, only calls with O_DIRECTORY in that argument count
    };
    std::vector<Rule> rules;
    switch (point) {
        case CrashPoint::BeforeWrite:
            rules = {{SYS_write}, {SYS_pwrite64}, {SYS_pwritev}, {SYS_writev}};
            break;
        case CrashPoint::BeforeFlush:
            rules = {{SYS_fsync}, {SYS_fdatasync}};
            break;
        case CrashPoint::BeforeRename:
            rules = {{SYS_renameat}, {SYS_renameat2}};
#ifdef SYS_rename
            rules.push_back({SYS_rename});
#endif
            break;
        case CrashPoint::AfterRename:
            // Opening the directory to flush it is the first thing done after the rename.
            rules = {{SYS_openat, 2}};
#ifdef SYS_open
            rules.push_back({SYS_open, 1});
#endif
            break;
    }

    constexpr uint32_t kKill = SECCOMP_RET_KILL_PROCESS;
    constexpr uint32_t kAllow = SECCOMP_RET_ALLOW;
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
    };
    for (const Rule& rule : rules) {
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        if (rule.flagsArgument < 0) {
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(rule.syscall), 0, 1));
        } else {
            // The low half of the argument, which holds the open flags on both little-endian targets.
            uint32_t argument = static_cast<uint32_t>(offsetof(seccomp_data, args) + 8 * rule.flagsArgument);
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(rule.syscall), 0, 3));
            program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument));
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_DIRECTORY, 0, 1));
        }
        program.push_back(BPF_STMT(BPF_RET | BPF_K, kKill));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, kAllow));

    // A killed child should not leave a core file behind.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    return kAuditArch != 0 && InstallFilter(program);
}

}  // namespace account_test
