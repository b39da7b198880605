// SPDX-FileCopyrightText: 2027 Rotulex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes file permissions bind in a test also when it runs as root, whose capabilities would
// otherwise read and write anything: while the guard lives, the thread has no DAC override.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ScopedPermissionsBind {
 public:
  ScopedPermissionsBind() { active_ = geteuid() == 0 && setOverrides(false); }
  ~ScopedPermissionsBind() {
    if (active_) setOverrides(true);
  }
  ScopedPermissionsBind(const ScopedPermissionsBind&) = delete;
  ScopedPermissionsBind& operator=(const ScopedPermissionsBind&) = delete;

 private:
  // Only the effective set changes; the permitted set keeps the capabilities to take back.
  static bool setOverrides(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
      const unsigned bit = 1u << (cap % 32);
      if (on) {
        data[cap / 32].effective |= bit;
      } else {
        data[cap / 32].effective &= ~bit;
      }
    }
    return syscall(SYS_capset, &header, data) == 0;
  }

  bool active_ = false;
};
