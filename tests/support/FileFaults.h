#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// While it lives, this process is held to the file permissions as any user is: a test run as root
// would otherwise open a file of mode 000 as if it were its own. Nothing changes for another user.
class FileRightsEnforced {
public:
    FileRightsEnforced() {
        if (!Get(saved_)) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        lowered[0].effective &= ~bits;
        lowered_ = Set(lowered);
    }
    ~FileRightsEnforced() {
        if (lowered_) Set(saved_);
    }
    FileRightsEnforced(const FileRightsEnforced&) = delete;
    FileRightsEnforced& operator=(const FileRightsEnforced&) = delete;

private:
    static bool Get(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &header, data) == 0;
    }
    static bool Set(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

// While it lives, the process has every file descriptor it may have in use: any open fails with
// EMFILE, as in a process that has too many files open.
class FileDescriptorsExhausted {
public:
    FileDescriptorsExhausted() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(HighestOpen() + 1);
        if (setrlimit(RLIMIT_NOFILE, &lowered) != 0) std::abort();
        // Fills whatever holes lie below the limit.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held_.push_back(fd);
    }
    ~FileDescriptorsExhausted() {
        for (int fd : held_)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    FileDescriptorsExhausted(const FileDescriptorsExhausted&) = delete;
    FileDescriptorsExhausted& operator=(const FileDescriptorsExhausted&) = delete;

private:
    static int HighestOpen() {
        int highest = 2;
        if (DIR* folder = opendir("/proc/self/fd")) {
            while (dirent* entry = readdir(folder)) {
                int fd = std::atoi(entry->d_name);
                if (fd > highest && fd != dirfd(folder)) highest = fd;
            }
            closedir(folder);
        }
        return highest;
    }

    rlimit saved_{};
    std::vector<int> held_;
};
